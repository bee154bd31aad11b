#pragma once
// Registers every widget class (ScreenRect, Canvas, Image, Text, RtlText,
// Button, Slider, Toggle, PointerEvents, EventSystem, WidgetKeys) for scene data.
namespace eng {

class ClassRegistry;

void registerUiClasses(ClassRegistry& registry);

} // namespace eng
