#pragma once
// The engine's scenes: by number from the build list (assets/build.json), the
// scene-loaded notification, instantiation, destruction and searches of the
// loaded scenes. Game code reaches it through the Scenes facade.
// A load requested by number takes effect at the next frame: the requesting
// operation finishes on the old scene's objects, whose routines end with them.
#include "engine/core/AsyncLoad.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

#include <functional>
#include <map>
#include <unordered_map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Behaviour;
class Transform;

enum class LoadMode { Single };

using SubscriptionId = uint64_t;

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    // Build list, relative to the data directory. Read from build.json on first use.
    void setBuildList(std::vector<std::string> paths) { buildList_ = std::move(paths); }
    const std::vector<std::string>& buildList();

    void requestLoad(int buildIndex);
    void requestLoadFile(const std::string& path);
    std::shared_ptr<AsyncLoad> requestLoadAsync(int buildIndex);
    // Loads now (start-up and tests). False with log lines on a load error.
    bool loadNow(int buildIndex);
    // buildIndex -1: the file's place in the build list if it has one.
    bool loadFileNow(const std::string& path, int buildIndex = -1);
    int buildIndexOf(const std::string& path);
    // Replaces the active scene by `next` now: unloads the old one, creates
    // every object of the new one, then sends the scene-loaded notification.
    void swapIn(std::unique_ptr<Scene> next);
    // The frame's first step: applies a load requested earlier.
    void applyPendingLoad();
    bool loadPending() const { return pending_.has_value(); }

    Scene* active() const { return active_.get(); }
    Scene& kept() { return *kept_; }
    int activeIndex() const { return active_ ? active_->buildIndex() : -1; }

    SubscriptionId subscribeLoaded(Behaviour& owner, std::function<void(Scene&, LoadMode)> fn);
    void unsubscribe(SubscriptionId id);

    // A deep copy of `original` (a template or a live object) as the last
    // child of `parent` (nullptr: a root of the active scene). Its local pose
    // stays the original's, now relative to the new parent. Created and enabled
    // at once when active; first frame at the next frame.
    SceneObject& instantiate(const SceneObject& original, Transform* parent);
    // Makes a new empty root object in the active scene.
    SceneObject& createObject(const std::string& name, Transform* parent = nullptr);
    void destroy(SceneObject& o);
    void destroyPending();
    void keepAcrossLoads(SceneObject& o);

    // Templates: files that outlive scene loads ("layouts/level01.json").
    SceneObject* templateObject(const std::string& path);

    // Every object of the loaded scenes (the active one first, then the kept).
    template <class F> void forEachObject(F&& f, bool includeInactive) const;
    template <class T> T* findFirst() const;
    template <class T> std::vector<T*> findAll(bool includeInactive) const;
    SceneObject* findObject(const std::string& name) const;  // by name, first match, active or not

    void unloadAll();

private:
    struct Pending {
        int buildIndex = -1;
        std::string path;
        std::shared_ptr<AsyncLoad> async;
    };
    struct Subscriber {
        SubscriptionId id;
        Handle owner;
        std::function<void(Scene&, LoadMode)> fn;
    };
    std::unique_ptr<Scene> build(const std::string& path, int buildIndex);
    static std::unique_ptr<SceneObject> cloneTree(const SceneObject& src, std::unordered_map<Handle, Handle>& map,
                                                  std::vector<Component*>& made);
    void notifyLoaded(Scene& s);
    Scene& activeOrEmpty();
    void unload(std::unique_ptr<Scene> s);

    std::vector<std::string> buildList_;
    bool buildListRead_ = false;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::unique_ptr<Scene> templates_;
    std::map<std::string, SceneObject*> templateByPath_;
    std::vector<std::string> templatesLoading_;  // a template's references may load others, never itself
    std::optional<Pending> pending_;
    std::unique_ptr<Scene> prepared_;  // an async load parsed, waiting to swap in
    uint64_t asyncStepFrame_ = ~uint64_t(0);  // the frame an async load last took a step
    std::vector<Subscriber> subscribers_;
    SubscriptionId nextSub_ = 1;
    std::vector<Handle> destroyQueue_;
};

// ---- templates ----

template <class F>
void visitTree(SceneObject& o, F& f, bool includeInactive)
{
    if (!includeInactive && !o.activeInHierarchy()) return;
    f(o);
    for (const auto& c : o.children()) visitTree(*c, f, includeInactive);
}

template <class F>
void SceneManager::forEachObject(F&& f, bool includeInactive) const
{
    for (const Scene* s : {active_.get(), kept_.get()}) {
        if (!s) continue;
        for (const auto& r : s->roots()) visitTree(*r, f, includeInactive);
    }
}

template <class T>
T* SceneManager::findFirst() const
{
    T* found = nullptr;
    auto visit = [&](SceneObject& o) {
        if (!found && !o.destroyPending()) found = o.getComponent<T>();
    };
    forEachObject(visit, false);
    return found;
}

template <class T>
std::vector<T*> SceneManager::findAll(bool includeInactive) const
{
    std::vector<T*> out;
    auto visit = [&](SceneObject& o) {
        for (T* t : o.getComponents<T>()) out.push_back(t);
    };
    forEachObject(visit, includeInactive);
    return out;
}

} // namespace eng
