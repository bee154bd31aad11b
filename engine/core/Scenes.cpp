/*
 * Forwards each call to the SceneManager of whichever engine is current at that moment; no state
 * is kept here, so results and timing are the manager's own.
 */
#include "engine/core/Scenes.h"

#include "engine/core/Engine.h"

namespace eng {

void Scenes::load(int buildIndex) { Engine::current().scenes().requestLoad(buildIndex); }
std::shared_ptr<AsyncLoad> Scenes::loadAsync(int buildIndex)
{
    return Engine::current().scenes().requestLoadAsync(buildIndex);
}
int Scenes::activeIndex() { return Engine::current().scenes().activeIndex(); }
// The returned id is what unsubscribe takes, so a caller that wants to end the subscription itself
// must keep it. The callback is moved on, not copied.
SubscriptionId Scenes::onSceneLoaded(Behaviour& owner, std::function<void(Scene&, LoadMode)> fn)
{
    return Engine::current().scenes().subscribeLoaded(owner, std::move(fn));
}
void Scenes::unsubscribe(SubscriptionId id) { Engine::current().scenes().unsubscribe(id); }
SceneObject& Scenes::instantiate(const SceneObject& original, Transform* parent)
{
    return Engine::current().scenes().instantiate(original, parent);
}
void Scenes::destroy(SceneObject& o) { Engine::current().scenes().destroy(o); }
void Scenes::keepAcrossLoads(SceneObject& o) { Engine::current().scenes().keepAcrossLoads(o); }
SceneObject* Scenes::findObject(const std::string& name) { return Engine::current().scenes().findObject(name); }

} // namespace eng
