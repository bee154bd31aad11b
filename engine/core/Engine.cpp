#include "engine/core/Engine.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/internal/Dispatcher.h"
#include "engine/core/internal/HandleTable.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace eng {

namespace {
Engine* g_current = nullptr;
}

LogState& EngineState::log()
{
    static LogState state;
    return state;
}

Engine::Engine(std::string dataDir) : dataDir_(std::move(dataDir))
{
    if (g_current) throw std::logic_error("an Engine already exists; only one may run at a time");
    g_current = this;
    handles_ = std::make_unique<HandleTable>();
    classes_ = std::make_unique<ClassRegistry>();
    time_ = std::make_unique<TimeState>();
    scheduler_ = std::make_unique<Scheduler>();
    dispatcher_ = std::make_unique<Dispatcher>();
    scenes_ = std::make_unique<SceneManager>();
}

Engine::~Engine()
{
    // Scenes first: their components may still talk to modules and routines.
    scenes_->unloadAll();
    scheduler_->clear();
    scenes_.reset();
    moduleOrder_.clear();
    while (!modules_.empty()) modules_.pop_back();  // reverse order of creation
    dispatcher_.reset();
    scheduler_.reset();
    g_current = nullptr;
}

Engine& Engine::current()
{
    if (!g_current) throw std::logic_error("no Engine is running");
    return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

Entity* Engine::findEntity(Handle h) { return g_current ? g_current->handles_->get(h) : nullptr; }

std::string Engine::dataPath(const std::string& relative) const
{
    if (relative.empty() || relative[0] == '/' || dataDir_.empty()) return relative;
    return dataDir_ + "/" + relative;
}

void Engine::addModule(std::type_index type, std::unique_ptr<Module> m)
{
    for (auto& e : modules_)
        if (e.type == type) throw std::logic_error("module installed twice");
    moduleOrder_.push_back(m.get());
    modules_.push_back({type, std::move(m)});
    std::stable_sort(moduleOrder_.begin(), moduleOrder_.end(),
                     [](const Module* a, const Module* b) { return a->order() < b->order(); });
}

// The frame, in the order every component relies on. Module passes walk a
// copy of the list: a module made during a pass joins from the next one.
void Engine::runFrame(float unscaledDelta)
{
    const std::vector<Module*> modules = moduleOrder_;
    TimeState& t = *time_;
    t.frameCount += 1;
    t.unscaledDelta = std::max(0.0f, unscaledDelta);
    t.delta = std::min(t.unscaledDelta, t.maximumDelta) * t.scale;
    t.unscaledTime += t.unscaledDelta;
    t.time += t.delta;

    // Objects that start this frame are started before its input reaches them.
    scenes_->applyPendingLoad();
    dispatcher_->runStarts();
    for (Module* m : modules) m->beginFrame();
    // A load this frame's input requested, and objects it enabled, before any per-frame call.
    scenes_->applyPendingLoad();
    dispatcher_->runStarts();

    // Physics: whole fixed steps of scaled time; none at time scale 0.
    t.fixedAccumulator += t.delta;
    const double step = t.fixedDelta;
    while (step > 0.0 && t.fixedAccumulator + 1e-7 >= step) {
        t.fixedAccumulator -= step;
        t.inFixedStep = true;
        dispatcher_->runFixedUpdates();
        for (Module* m : modules) m->fixedStep(t.fixedDelta);
        t.inFixedStep = false;
    }
    if (t.fixedAccumulator < 0.0) t.fixedAccumulator = 0.0;

    dispatcher_->runUpdates();
    for (Module* m : modules) m->afterUpdate();
    scheduler_->resumeAll();
    dispatcher_->runLateUpdates();
    for (Module* m : modules) m->render();
    dispatcher_->runOverlays();
    for (Module* m : modules) m->overlay();
    scenes_->destroyPending();
    for (Module* m : modules) m->endFrame();
}

void Engine::applicationPaused(bool paused) { dispatcher_->broadcastPause(paused); }

void Engine::applicationQuit()
{
    dispatcher_->broadcastQuit();
    const std::vector<Module*> modules = moduleOrder_;
    for (Module* m : modules) m->quit();
}

} // namespace eng
