/*
 * Ties each entity's handle to its lifetime; construction needs a running Engine.
 */
#include "engine/core/Entity.h"

#include "engine/core/Engine.h"
#include "engine/core/internal/HandleTable.h"

namespace eng {

Entity::Entity() : handle_(Engine::current().handles().add(this)) {}

Entity::Entity(const Entity&) : handle_(Engine::current().handles().add(this)) {}

Entity::~Entity()
{
    // Engine::current() would throw from this destructor once the engine is gone.
    if (Engine::exists()) Engine::current().handles().remove(handle_);
}

} // namespace eng
