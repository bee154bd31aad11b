#pragma once
// Static facade over the current engine's SceneManager, for game code: loads by
// build number, the scene-loaded notification, instantiation, destruction and
// searches of the loaded scenes.
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Scenes {
public:
    static void load(int buildIndex);
    static std::shared_ptr<AsyncLoad> loadAsync(int buildIndex);
    static int activeIndex();
    static SubscriptionId onSceneLoaded(Behaviour& owner, std::function<void(Scene&, LoadMode)> fn);
    static void unsubscribe(SubscriptionId id);
    static SceneObject& instantiate(const SceneObject& original, Transform* parent);
    static void destroy(SceneObject& o);
    static void keepAcrossLoads(SceneObject& o);
    template <class T> static T* findFirst();
    template <class T> static std::vector<T*> findAll(bool includeInactive = true);
    static SceneObject* findObject(const std::string& name);
};

template <class T> T* Scenes::findFirst() { return Engine::current().scenes().findFirst<T>(); }
template <class T> std::vector<T*> Scenes::findAll(bool includeInactive)
{
    return Engine::current().scenes().findAll<T>(includeInactive);
}

} // namespace eng
