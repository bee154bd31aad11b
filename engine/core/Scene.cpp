/*
 * Keeps a scene's root objects, moves them in and out by unique_ptr, and finds objects by path.
 */
#include "engine/core/Scene.h"

namespace eng {

// Roots are destroyed last to first, an order the vector's own destructor does not promise.
Scene::~Scene()
{
    while (!roots_.empty()) roots_.pop_back();
}

SceneObject& Scene::addRoot(std::unique_ptr<SceneObject> o)
{
    SceneObject& ref = *o;
    ref.parent_ = nullptr;
    ref.setSceneRecursive(this);
    roots_.push_back(std::move(o));
    return ref;
}

std::unique_ptr<SceneObject> Scene::releaseRoot(SceneObject& o)
{
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() != &o) continue;
        std::unique_ptr<SceneObject> out = std::move(*it);
        // The pointer was moved out above, so this erases an empty slot.
        roots_.erase(it);
        return out;
    }
    return nullptr;
}

SceneObject* Scene::find(const std::string& path) const
{
    std::string p = path;
    if (!p.empty() && p[0] == '/') p = p.substr(1);
    const size_t slash = p.find('/');
    const std::string head = p.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name() != head) continue;
        if (slash == std::string::npos) return r.get();
        // Roots may share a name: if the rest is not under this one, the next is tried.
        if (SceneObject* hit = r->find(p.substr(slash + 1))) return hit;
    }
    return nullptr;
}

} // namespace eng
