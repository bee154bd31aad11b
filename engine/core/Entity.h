#pragma once
#include "engine/core/Handle.h"

namespace eng {

// Anything a Ref can point at: scene objects and components. Registers itself
// in the engine's handle table for its whole life; a copy is a new entity.
class Entity {
public:
    Entity();
    Entity(const Entity&);
    Entity& operator=(const Entity&) { return *this; }  // identity is never copied
    virtual ~Entity();

    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

} // namespace eng
