#pragma once
// Registers the physics components and their scene-data fields.
namespace eng {

class ClassRegistry;

void registerPhysicsClasses(ClassRegistry& registry);

} // namespace eng
