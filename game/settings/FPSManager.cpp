/*
 * Applies, stores and displays the player's target frame rate. Creation prepares the two button
 * colours and restores the stored rate, and the four button commands pass fixed rates. All of them
 * go through ApplyFPS, so engine, storage and highlight change together.
 */
#include "game/settings/FPSManager.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/ValueText.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/PrefKeys.h"

using namespace eng;

namespace {
// The cast gives null when the target graphic is missing or is no Image; need receives that null
// with the message.
Image& imageOf(Button& b) { return need(dynamic_cast<Image*>(b.targetGraphic()), "an Image on the frame-rate button"); }
} // namespace

void FPSManager::describe(ClassRegistry& r)
{
    r.add<FPSManager>("FPSManager")
        .field("btn30", &FPSManager::btn30)
        .field("btn60", &FPSManager::btn60)
        .field("btn90", &FPSManager::btn90)
        .field("btn120", &FPSManager::btn120)
        .op("FPS30", &FPSManager::FPS30)
        .op("FPS60", &FPSManager::FPS60)
        .op("FPS90", &FPSManager::FPS90)
        .op("FPS120", &FPSManager::FPS120);
}

void FPSManager::onCreate()
{
    // Vertical sync is switched off so that the target rate, not the display's refresh, paces the
    // frames.
    Time::setVSyncCount(0);
    // Both colours must be parsed before ApplyFPS below, which paints the buttons with them.
    parseHexColor("#31FF00", selectedColor);
    parseHexColor("#FF001F", normalColor);
    // A first run stores 120, so the default 0 of the read below is not used.
    if (!Preferences::hasKey(prefkeys::kTargetFps)) {
        Preferences::setInt(prefkeys::kTargetFps, 120);
        Preferences::save();
    }
    ApplyFPS(Preferences::getInt(prefkeys::kTargetFps, 0));
}

void FPSManager::FPS30() { ApplyFPS(30); }
void FPSManager::FPS60() { ApplyFPS(60); }
void FPSManager::FPS90() { ApplyFPS(90); }
void FPSManager::FPS120() { ApplyFPS(120); }

void FPSManager::ApplyFPS(int32_t fps)
{
    Time::setTargetFrameRate(fps);
    // Logs the rate read back from the engine, not the argument.
    Log::format("Target FPS = {}", Time::targetFrameRate());
    Preferences::setInt(prefkeys::kTargetFps, fps);
    Preferences::save();
    UpdateButtons(fps);
}

void FPSManager::UpdateButtons(int32_t fps)
{
    // Paints all four before highlighting one, so no earlier choice stays lit: for 60, four turn
    // red and then btn60 turns green. All four references must be set, whatever the rate.
    for (const Ref<Button>* b : {&btn30, &btn60, &btn90, &btn120}) imageOf(**b).setColor(normalColor);
    switch (fps) {
    case 30: imageOf(*btn30).setColor(selectedColor); break;
    case 60: imageOf(*btn60).setColor(selectedColor); break;
    case 90: imageOf(*btn90).setColor(selectedColor); break;
    case 120: imageOf(*btn120).setColor(selectedColor); break;
    default: break;  // a rate this game never writes: nothing highlighted
    }
}
