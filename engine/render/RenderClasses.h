#pragma once
// Registers the render components for scene data: Camera, Renderer, Light,
// Environment, OrbitRig, with their fields by name.
namespace eng {

class ClassRegistry;

void registerRenderClasses(ClassRegistry& registry);

} // namespace eng
