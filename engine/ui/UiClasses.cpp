/*
 * Adds the widget classes to the registry, through which scene data and bindings find them by
 * name. A new widget class needs its describe call here.
 */
#include "engine/ui/UiClasses.h"

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WidgetKeys.h"

namespace eng {

void registerUiClasses(ClassRegistry& registry)
{
    ScreenRect::describe(registry);
    Canvas::describe(registry);
    // Placed ahead of Text, Slider and Toggle, which name Graphic as their base in their own
    // descriptions.
    Graphic::describe(registry);
    Image::describe(registry);
    Text::describe(registry);
    RtlText::describe(registry);
    Button::describe(registry);
    Slider::describe(registry);
    Toggle::describe(registry);
    PointerEvents::describe(registry);
    EventSystem::describe(registry);
    WidgetKeys::describe(registry);
}

} // namespace eng
