/*
 * Passes contacts on to the current Engine's dispatcher. The existence check comes first because
 * Engine::current() throws when none is running, and the contact is then dropped.
 */
#include "engine/core/ContactDelivery.h"

#include "engine/core/Engine.h"
#include "engine/core/internal/Dispatcher.h"

namespace eng {

void ContactDelivery::collisionEnter(SceneObject& target, const Collision& c)
{
    if (Engine::exists()) Engine::current().dispatcher().collisionEnter(target, c);
}

void ContactDelivery::triggerEnter(SceneObject& target, Collider& other)
{
    if (Engine::exists()) Engine::current().dispatcher().triggerEnter(target, other);
}

void ContactDelivery::triggerExit(SceneObject& target, Collider& other)
{
    if (Engine::exists()) Engine::current().dispatcher().triggerExit(target, other);
}

} // namespace eng
