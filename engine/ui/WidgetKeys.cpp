/*
 * Adds an enabled key binding to the UiSystem and exposes its key list to scene data under the
 * name "keys".
 */
#include "engine/ui/WidgetKeys.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/KeyCodec.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void WidgetKeys::onEnable() { Engine::current().module<UiSystem>().addWidgetKeys(*this); }

void WidgetKeys::describe(ClassRegistry& registry) { registry.add<WidgetKeys>("WidgetKeys").field("keys", &WidgetKeys::keys_); }

} // namespace eng
