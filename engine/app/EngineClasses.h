#pragma once
// The engine's own component classes and modules, in one list.
namespace eng {

class ClassRegistry;
class Engine;
struct CommandLine;

void registerEngineClasses(ClassRegistry& registry);
// Creates the modules every run needs (physics, input, widgets, audio, ads,
// rendering data); the window adds its backends on top.
void installEngineModules(Engine& engine, const CommandLine& options);

} // namespace eng
