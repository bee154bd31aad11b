#pragma once
// Registers the physics components and their scene-data fields.
namespace eng {

class ClassRegistry;

class PhysicsClasses {
public:
    static void registerAll(ClassRegistry& registry);
};

} // namespace eng
