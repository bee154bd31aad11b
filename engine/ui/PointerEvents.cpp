/*
 * Registers the three binding lists under the names scene data uses; the handlers that run them
 * are in the header.
 */
#include "engine/ui/PointerEvents.h"

#include "engine/core/ClassRegistry.h"

namespace eng {

void PointerEvents::describe(ClassRegistry& registry)
{
    registry.add<PointerEvents>("PointerEvents")
        .field("onDown", &PointerEvents::onDown_)
        .field("onUp", &PointerEvents::onUp_)
        .field("onClick", &PointerEvents::onClick_);
}

} // namespace eng
