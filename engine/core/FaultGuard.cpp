/*
 * Writes the log line for a stopped call.
 */
#include "engine/core/FaultGuard.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace eng {

void FaultGuard::report(const Component* c, const char* step, const char* what)
{
    // Without a component there is no class or path to name; otherwise it must be attached to an
    // object.
    if (!c) {
        Log::format("Fault in {}: {}", step, what);
        return;
    }
    Log::format("Fault in {} ({}) on {}: {}", c->className(), step, c->object().path(), what);
}

} // namespace eng
