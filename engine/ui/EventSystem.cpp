/*
 * Forwards its queries and its enabling to the UiSystem of the current Engine and keeps no state,
 * so an Engine has to exist whenever these are called.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace eng {

bool EventSystem::present() { return Engine::current().module<UiSystem>().eventSystemPresent(); }

bool EventSystem::isPointerOverWidget(int fingerId)
{
    return Engine::current().module<UiSystem>().isPointerOverWidget(fingerId);
}

void EventSystem::onEnable() { Engine::current().module<UiSystem>().addEventSystem(*this); }

void EventSystem::describe(ClassRegistry& registry) { registry.add<EventSystem>("EventSystem"); }

} // namespace eng
