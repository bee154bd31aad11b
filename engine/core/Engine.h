#pragma once
// The one place that holds the engine's process-wide state: time, loaded scenes,
// the class registry, live entities, routines and the modules. Exactly one
// Engine exists while the game (or a test) runs; the static facades (Time,
// Scenes, Log, Preferences, ...) reach it through Engine::current().
#include "engine/core/Handle.h"
#include "engine/core/Module.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

namespace eng {

class ClassRegistry;
class Entity;
class HandleTable;
class SceneManager;
class Scheduler;
class Dispatcher;
struct TimeState;

struct LogState {
    bool toStdout = true;
    int fileFd = -1;            // the --log file, -1 for none
    std::string filePath;
    bool fileFailed = false;    // a line did not reach the file
    bool capturing = false;
    std::vector<std::string> capture;
};

class Engine {
public:
    // The new engine becomes current; only one may exist at a time.
    explicit Engine(std::string dataDir = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();
    // The live entity of `h` in the current engine; nullptr once it is gone,
    // or when no engine exists. What a Ref reads.
    static Entity* findEntity(Handle h);

    // Runs one frame whose unscaled length is `unscaledDelta` seconds.
    void runFrame(float unscaledDelta);
    // Application notifications (focus lost / regained, quit).
    void applicationPaused(bool paused);
    void applicationQuit();

    const std::string& dataDir() const { return dataDir_; }
    void setDataDir(std::string dir) { dataDir_ = std::move(dir); }
    // A path below the data directory.
    std::string dataPath(const std::string& relative) const;

    HandleTable& handles() { return *handles_; }
    ClassRegistry& classes() { return *classes_; }
    SceneManager& scenes() { return *scenes_; }
    Scheduler& scheduler() { return *scheduler_; }
    Dispatcher& dispatcher() { return *dispatcher_; }
    TimeState& time() { return *time_; }
    std::mt19937_64& random() { return random_; }
    std::optional<int64_t>& pinnedClock() { return pinnedClock_; }

    // The module of type M, created on first use.
    template <class M>
    M& module()
    {
        if (M* m = findModule<M>()) return *m;
        auto owned = std::make_unique<M>();
        M& ref = *owned;
        addModule(typeid(M), std::move(owned));
        return ref;
    }
    // Installs a module built by the caller (a backend chosen at start-up).
    template <class M>
    M& install(std::unique_ptr<M> m)
    {
        M& ref = *m;
        addModule(typeid(M), std::move(m));
        return ref;
    }
    template <class M>
    M* findModule() const
    {
        for (const auto& e : modules_)
            if (e.type == typeid(M)) return static_cast<M*>(e.module.get());
        return nullptr;
    }
    // Modules sorted by order(), for the frame passes.
    const std::vector<Module*>& moduleOrder() const { return moduleOrder_; }

private:
    struct ModuleEntry {
        std::type_index type;
        std::unique_ptr<Module> module;
    };
    void addModule(std::type_index type, std::unique_ptr<Module> m);

    std::string dataDir_;
    std::unique_ptr<HandleTable> handles_;
    std::unique_ptr<ClassRegistry> classes_;
    std::unique_ptr<TimeState> time_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<SceneManager> scenes_;
    std::mt19937_64 random_{20270101};
    std::optional<int64_t> pinnedClock_;
    std::vector<ModuleEntry> modules_;
    std::vector<Module*> moduleOrder_;
};

// Log sinks stay valid without an Engine (start-up, tools).
struct EngineState {
    static LogState& log();
};

} // namespace eng
