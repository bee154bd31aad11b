/*
 * Registers the component by name, with no fields or commands.
 */
#include "game/run/Vectori.h"

#include "engine/core/ClassRegistry.h"

void Vectori::describe(eng::ClassRegistry& r) { r.add<Vectori>("Vectori"); }
