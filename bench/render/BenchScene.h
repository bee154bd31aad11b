#pragma once
// The benchmark's scene: 300 renderers (cars of a rounded body and four
// wheels, obstacles of boxes, wedges, cylinders and spheres, a floor), a sun,
// four rear-light spots and one camera; and 60 widgets.
#include "engine/ui/UiDrawList.h"

#include <string>

namespace benchscene {

constexpr int kRenderers = 300;
constexpr int kWidgets = 60;

// Loads the scene into the current engine (registers the render classes).
bool load();
eng::UiDrawList widgets();

} // namespace benchscene
