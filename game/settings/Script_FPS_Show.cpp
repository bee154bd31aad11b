/*
 * Averages the unscaled frame time on each update and, in the overlay pass, has label() turn that
 * average into the text drawn on screen.
 */
#include "game/settings/Script_FPS_Show.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Overlay.h"

#include <fmt/format.h>

#include <limits>

using namespace eng;

void Script_FPS_Show::describe(ClassRegistry& r) { r.add<Script_FPS_Show>("Script_FPS_Show"); }

void Script_FPS_Show::onCreate()
{
    Time::setTargetFrameRate(500);
    Time::setVSyncCount(0);
}

// Each frame closes a tenth of the gap: from 0, a first frame of 0.020 s gives 0.002 s, so the
// reading climbs towards 20 ms over the next frames.
void Script_FPS_Show::onUpdate() { deltaTime += (Time::unscaledDelta() - deltaTime) * 0.1f; }

// Before the first frame the rate is infinite and reads "inf".
std::string Script_FPS_Show::label() const
{
    const float fps = deltaTime > 0.0f ? 1.0f / deltaTime : std::numeric_limits<float>::infinity();
    return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0f, fps);
}

void Script_FPS_Show::onOverlay()
{
    const int w = Overlay::screenWidth();
    const int h = Overlay::screenHeight();
    OverlayLabels::Style style;
    style.anchor = OverlayLabels::Anchor::UpperLeft;
    style.fontSize = (h * 2) / 50;
    style.color = {0.0f, 1.0f, 0.0f, 1.0f};
    Overlay::label({10.0f, 10.0f, float(w), float((h * 2) / 100)}, label(), style);
}
