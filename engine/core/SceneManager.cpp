/*
 * Owns the running scene, a scene of objects kept across loads and a scene of loaded templates,
 * and moves objects between them. A load request is only recorded; applyPendingLoad later builds
 * the new scene through SceneLoader and hands it to swapIn, which unloads the old scene, marks the
 * new objects live, activates them and tells the subscribers. The direct loads go through the same
 * swapIn. Copies are made in two passes, cloning first and remapping references after, and
 * destroyed objects wait in a queue of handles until destroyPending frees them.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/FaultGuard.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/internal/HandleTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <unordered_map>

namespace eng {

// Both are ordinary scenes without a build number. swapIn replaces only active_, so what they hold
// outlives a load.
SceneManager::SceneManager()
    : kept_(std::make_unique<Scene>("kept across loads", -1)), templates_(std::make_unique<Scene>("templates", -1))
{
}

SceneManager::~SceneManager() { unloadAll(); }

const std::vector<std::string>& SceneManager::buildList()
{
    if (buildListRead_ || !buildList_.empty()) return buildList_;
    // Set before the read, so a missing or malformed file is logged once and the list stays empty
    // from then on.
    buildListRead_ = true;
    const std::string path = Engine::current().dataPath("build.json");
    std::string text, why;
    if (!FileText::read(path, text, why, 1u << 20)) {
        Log::format("{}: cannot read the build list ({}); scenes can only be loaded by file", path, why);
        return buildList_;
    }
    try {
        nlohmann::json j = nlohmann::json::parse(text);
        for (const auto& s : j.at("scenes")) buildList_.push_back(s.get<std::string>());
    } catch (const std::exception& e) {
        Log::format("{}: the build list must be {{\"scenes\": [\"file\", ...]}}: {}", path, e.what());
        // A bad third entry throws after two were already added; a partial list is dropped as a
        // whole.
        buildList_.clear();
    }
    return buildList_;
}

// A newer request replaces an older one, an asynchronous load half done included.
void SceneManager::requestLoad(int buildIndex)
{
    pending_ = Pending{buildIndex, {}, nullptr};
    prepared_.reset();
}

void SceneManager::requestLoadFile(const std::string& path)
{
    pending_ = Pending{-1, path, nullptr};
    prepared_.reset();
}

std::shared_ptr<AsyncLoad> SceneManager::requestLoadAsync(int buildIndex)
{
    auto op = std::make_shared<AsyncLoad>();
    op->buildIndex = buildIndex;
    // The operation is shared with the caller, who watches progress and done on it while
    // applyPendingLoad advances the load.
    pending_ = Pending{buildIndex, {}, op};
    prepared_.reset();
    return op;
}

std::unique_ptr<Scene> SceneManager::build(const std::string& path, int buildIndex)
{
    // No path means by number, a negative one (the active index of a scene loaded by file) included.
    if (buildIndex >= 0 || path.empty()) {
        const auto& list = buildList();
        // The cast also covers negative numbers: -1 becomes the largest size_t, fails the range
        // check and is logged rather than used as an index.
        if (size_t(buildIndex) >= list.size()) {
            Log::format("Scene {} is not in the build list ({} scenes); nothing was loaded", buildIndex, list.size());
            return nullptr;
        }
        return SceneLoader::loadScene(list[size_t(buildIndex)], buildIndex);
    }
    return SceneLoader::loadScene(path, -1);
}

bool SceneManager::loadNow(int buildIndex)
{
    auto s = build({}, buildIndex);
    if (!s) return false;
    swapIn(std::move(s));
    return true;
}

// A file of the build list gets its number, so reloading "the active scene by
// its number" works after --scene FILE too.
int SceneManager::buildIndexOf(const std::string& path)
{
    const auto& list = buildList();
    const std::string full = Engine::current().dataPath(path);
    for (size_t i = 0; i < list.size(); ++i) {
        // Texts are compared first, as written and as full data paths; only then is the file
        // system asked, which also matches two spellings of one file. With the error code a
        // missing file counts as no match instead of throwing.
        if (list[i] == path || Engine::current().dataPath(list[i]) == full) return int(i);
        std::error_code ec;
        if (std::filesystem::equivalent(Engine::current().dataPath(list[i]), full, ec)) return int(i);
    }
    return -1;
}

bool SceneManager::loadFileNow(const std::string& path, int buildIndex)
{
    if (buildIndex < 0) buildIndex = buildIndexOf(path);
    auto s = SceneLoader::loadScene(path, buildIndex);
    // A failed load returns before swapIn, so the current scene keeps running untouched.
    if (!s) return false;
    swapIn(std::move(s));
    return true;
}

// An asynchronous load parses in the first frame after the request (progress
// 0.9; in the same frame when the request came from that frame's input) and
// swaps in the next one (done); a plain load swaps in at once.
void SceneManager::applyPendingLoad()
{
    if (!pending_) return;
    // A copy, because pending_ is cleared below while the path, the number and the shared
    // operation are still needed.
    Pending p = *pending_;
    if (p.async) {
        // Called twice a frame (before and after input routing); an asynchronous load takes one step a frame.
        const uint64_t frame = Engine::current().time().frameCount;
        if (asyncStepFrame_ == frame) return;
        asyncStepFrame_ = frame;
        if (!prepared_) {
            prepared_ = build(p.path, p.buildIndex);
            if (!prepared_) {
                pending_.reset();
                return;
            }
            p.async->progress = 0.9f;
            ++p.async->framesWaited;
            return;
        }
        // Cleared before swapIn, whose activation and handlers may request another load; clearing
        // it afterwards would lose that request.
        pending_.reset();
        p.async->progress = 1.0f;
        p.async->done = true;
        swapIn(std::move(prepared_));
        return;
    }
    pending_.reset();
    auto next = build(p.path, p.buildIndex);
    if (next) swapIn(std::move(next));
}

void SceneManager::unload(std::unique_ptr<Scene> s)
{
    if (!s) return;
    // Every root is notified while the whole scene still exists, and only then is the memory
    // freed. When swapIn passes active_ here, active_ is already null during these notifications.
    for (const auto& r : s->roots()) r->sendDestroy();
    s.reset();
}

void SceneManager::swapIn(std::unique_ptr<Scene> next)
{
    unload(std::move(active_));
    active_ = std::move(next);
    // Create every object of the scene before anyone's first frame.
    for (size_t i = 0; i < active_->roots().size(); ++i) {
        SceneObject& r = *active_->roots()[i];
        // The first pass only sets flags, down to the last descendant, so whatever activation runs
        // in the second pass finds all objects of the scene live.
        std::vector<SceneObject*> stack{&r};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            o->live_ = true;
            for (const auto& c : o->children_) stack.push_back(c.get());
        }
    }
    // A root kept across loads while it is created leaves the list: walk a copy.
    std::vector<SceneObject*> roots;
    for (const auto& r : active_->roots()) roots.push_back(r.get());
    // Activating one root may move a later one to another scene or under a parent, so each is
    // checked again when its turn comes. The plain pointers hold because destroy() only queues.
    for (SceneObject* r : roots)
        if (r->scene_ == active_.get() && !r->parent_) r->refreshActive();
    notifyLoaded(*active_);
}

void SceneManager::notifyLoaded(Scene& s)
{
    // By id: a handler may unsubscribe itself or others while this walks.
    std::vector<SubscriptionId> ids;
    for (const Subscriber& sub : subscribers_) ids.push_back(sub.id);
    for (SubscriptionId id : ids) {
        auto it = std::find_if(subscribers_.begin(), subscribers_.end(),
                               [id](const Subscriber& sub) { return sub.id == id; });
        if (it == subscribers_.end()) continue;
        // The handler may add or remove subscribers, which can move or erase the entry in the
        // list; the copy keeps the running function alive. Subscribers added meanwhile are not in
        // ids and first hear of the next load.
        Subscriber sub = *it;
        auto* owner = static_cast<Behaviour*>(Engine::current().handles().get(sub.owner));
        if (!owner) continue;
        FaultGuard::run(owner, "scene loaded", [&] { sub.fn(s, LoadMode::Single); });
    }
    std::erase_if(subscribers_, [](const Subscriber& sub) { return !Engine::current().handles().get(sub.owner); });
}

SubscriptionId SceneManager::subscribeLoaded(Behaviour& owner, std::function<void(Scene&, LoadMode)> fn)
{
    subscribers_.push_back({nextSub_, owner.handle(), std::move(fn)});
    return nextSub_++;
}

void SceneManager::unsubscribe(SubscriptionId id)
{
    std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

// Deep copy without notifications; records old -> new handles for remapping.
std::unique_ptr<SceneObject> SceneManager::cloneTree(const SceneObject& src, std::unordered_map<Handle, Handle>& map,
                                                     std::vector<Component*>& made)
{
    // The map and the list of made components are shared by the whole recursion, so that
    // references between different branches can be remapped once all of them exist.
    ClassRegistry& reg = Engine::current().classes();
    auto dst = std::make_unique<SceneObject>(src.name());
    dst->setTag(src.tag());
    dst->setActive(src.activeSelf());
    map[src.handle()] = dst->handle();
    for (size_t i = 0; i < src.components().size(); ++i) {
        const Component& c = *src.components()[i];
        std::unique_ptr<Component> copy = reg.clone(c);
        if (!copy) {
            Log::format("{} on {} cannot be copied; the copy goes without it", c.className(), src.path());
            continue;
        }
        map[c.handle()] = copy->handle();
        // The new object already has a transform of its own, so component 0 replaces it instead of
        // being appended. The handle is then read again from the transform actually in place.
        if (i == 0) {
            auto* t = dynamic_cast<Transform*>(copy.get());
            copy.release();
            dst->replaceTransform(std::unique_ptr<Transform>(t));
            map[c.handle()] = dst->transform().handle();
            made.push_back(&dst->transform());
        } else {
            Component& added = *copy;
            made.push_back(copy.get());
            dst->components_.push_back(std::move(copy));
            dst->attach(added);
        }
    }
    for (const auto& ch : src.children()) dst->adoptChild(cloneTree(*ch, map, made));
    return dst;
}

SceneObject& SceneManager::instantiate(const SceneObject& original, Transform* parent)
{
    std::unordered_map<Handle, Handle> map;
    std::vector<Component*> made;
    std::unique_ptr<SceneObject> copy = cloneTree(original, map, made);
    // A handle inside the copied tree is exchanged for its copy; one that points outside is not in
    // the map and stays as it is. This must wait for the full clone, since a component may refer
    // to an object copied after it.
    const RemapFn remap = [&map](Handle h) {
        auto it = map.find(h);
        return it == map.end() ? h : it->second;
    };
    for (Component* c : made)
        for (const FieldInfo& f : c->classInfo().fields)
            if (f.remap) f.remap(*c, remap);
    for (Component* c : made) Engine::current().classes().stamp(*c);

    SceneObject& ref = *copy;
    if (parent) parent->object().adoptChild(std::move(copy));
    else activeOrEmpty().addRoot(std::move(copy));
    std::vector<SceneObject*> stack{&ref};
    // Under a parent that is not live the copy is not live either; a root copy always is.
    const bool live = parent ? parent->object().live_ : true;
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->live_ = live;
        // The original may be a template, but its copy is a normal object, which destroy() would
        // otherwise refuse.
        o->template_ = false;
        for (const auto& c : o->children_) stack.push_back(c.get());
    }
    // Last, because activation may run code that expects the copy to be attached, remapped and
    // marked live.
    ref.refreshActive();
    return ref;
}

SceneObject& SceneManager::createObject(const std::string& name, Transform* parent)
{
    auto o = std::make_unique<SceneObject>(name);
    SceneObject& ref = *o;
    if (parent) parent->object().adoptChild(std::move(o));
    else activeOrEmpty().addRoot(std::move(o));
    ref.live_ = parent ? parent->object().live_ : true;
    ref.refreshActive();
    return ref;
}

// Objects made before any scene was loaded go to an empty, unnamed scene.
Scene& SceneManager::activeOrEmpty()
{
    if (!active_) active_ = std::make_unique<Scene>("untitled", -1);
    return *active_;
}

void SceneManager::destroy(SceneObject& o)
{
    // An object already marked is not queued a second time, and templates cannot be destroyed this
    // way.
    if (o.destroyPending_ || o.template_) return;
    o.markDestroyRecursive();
    destroyQueue_.push_back(o.handle());
}

void SceneManager::destroyPending()
{
    // Walked by index with the size read anew each round: a destroy notification may queue more
    // objects, which are then handled in this same pass. An entry whose object is already gone is
    // skipped.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        auto* o = static_cast<SceneObject*>(Engine::current().handles().get(destroyQueue_[i]));
        if (!o) continue;
        o->sendDestroy();
        std::unique_ptr<SceneObject> owned;
        if (o->parent_) owned = o->parent_->releaseChild(*o);
        else if (o->scene_) owned = o->scene_->releaseRoot(*o);
        owned.reset();
    }
    destroyQueue_.clear();
}

void SceneManager::keepAcrossLoads(SceneObject& o)
{
    // Only roots can change scenes, so a child is detached from its parent first.
    if (o.parent_) o.setParent(nullptr, true);
    if (o.scene_ == kept_.get() || !o.scene_) return;
    auto owned = o.scene_->releaseRoot(o);
    if (owned) kept_->addRoot(std::move(owned));
}

SceneObject* SceneManager::templateObject(const std::string& path)
{
    auto it = templateByPath_.find(path);
    if (it != templateByPath_.end()) return it->second;
    // The cache is filled only after a load ends, so a cycle has to be caught here: if a refers to
    // b and b to a, the list holds a and b when a is asked for again, and null is returned.
    if (std::find(templatesLoading_.begin(), templatesLoading_.end(), path) != templatesLoading_.end()) {
        Log::format("{}: the template refers to itself while it loads (through \"asset:{}\"); a template "
                    "cannot hold itself",
                    path, path);
        return nullptr;
    }
    if (templatesLoading_.size() >= 16) {
        Log::format("{}: more than 16 templates refer to one another in a chain", path);
        return nullptr;
    }
    templatesLoading_.push_back(path);
    std::unique_ptr<SceneObject> t = SceneLoader::loadTemplate(path);
    templatesLoading_.pop_back();
    // A failure is not cached, so the next call tries the file again.
    if (!t) return nullptr;
    t->markTemplate();
    SceneObject& ref = templates_->addRoot(std::move(t));
    templateByPath_[path] = &ref;
    return &ref;
}

SceneObject* SceneManager::findObject(const std::string& name) const
{
    SceneObject* found = nullptr;
    forEachObject(
        [&](SceneObject& o) {
            // The walk goes on after a match, so the check on found keeps the first one. Objects
            // waiting to be destroyed are passed over.
            if (!found && o.name() == name && !o.destroyPending()) found = &o;
        },
        true);
    return found;
}

void SceneManager::unloadAll()
{
    pending_.reset();
    prepared_.reset();
    unload(std::move(active_));
    if (kept_) {
        for (const auto& r : kept_->roots()) r->sendDestroy();
        kept_ = std::make_unique<Scene>("kept across loads", -1);
    }
    // The map holds plain pointers into templates_, so it is emptied before those objects are
    // freed.
    templateByPath_.clear();
    templates_ = std::make_unique<Scene>("templates", -1);
    // Emptied at the end, since the destroy notifications above may still have queued objects.
    destroyQueue_.clear();
}

} // namespace eng
