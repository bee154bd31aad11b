#pragma once
namespace eng {
class ClassRegistry;
}

// Registers every component class of the game, with its fields and operations.
void registerGameClasses(eng::ClassRegistry& registry);
