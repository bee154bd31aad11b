/*
 * Static shortcuts that look up the current engine's RenderModule on each call and keep no state;
 * labels wait in its OverlayLabels until the overlay pass draws and clears them.
 */
#include "engine/render/Overlay.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"

namespace eng {

void Overlay::label(glm::vec4 rect, std::string_view text, const OverlayLabels::Style& style)
{
    Engine::current().module<RenderModule>().overlayLabels().label(rect, text, style);
}

int Overlay::screenWidth() { return Engine::current().module<RenderModule>().screenSize().x; }
int Overlay::screenHeight() { return Engine::current().module<RenderModule>().screenSize().y; }

} // namespace eng
