/*
 * Stores lines in the engine's DebugDraw module while it is switched on.
 */
#include "engine/core/DebugDraw.h"

#include "engine/core/Engine.h"

namespace eng {

void DebugDraw::line(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color)
{
    // Only looks the module up; setEnabled is what creates it, so drawing before that stores
    // nothing.
    DebugDraw* d = Engine::current().findModule<DebugDraw>();
    if (!d || !d->enabled_) return;
    d->lines_.push_back({from, to, color});
}

void DebugDraw::setEnabled(bool on) { Engine::current().module<DebugDraw>().enabled_ = on; }

bool DebugDraw::enabled()
{
    DebugDraw* d = Engine::current().findModule<DebugDraw>();
    return d && d->enabled_;
}

} // namespace eng
