/*
 * Registers the label as a kind of Text, without further fields.
 */
#include "engine/ui/RtlText.h"

#include "engine/core/ClassRegistry.h"

namespace eng {

void RtlText::describe(ClassRegistry& registry) { registry.add<RtlText>("RtlText").inherits<Text>(); }

} // namespace eng
