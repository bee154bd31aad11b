#include "engine/app/EngineClasses.h"

#include "engine/ads/AdsSdk.h"
#include "engine/app/CommandLine.h"
#include "engine/audio/AudioClasses.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsClasses.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderClasses.h"
#include "engine/ui/UiClasses.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void registerEngineClasses(ClassRegistry& registry)
{
    registerUiClasses(registry);  // ScreenRect first: scene files name it by "rect"
    registerPhysicsClasses(registry);
    registerRenderClasses(registry);
    registerAudioClasses(registry);
}

void installEngineModules(Engine& engine, const CommandLine& options)
{
    engine.module<InputSystem>().loadAxes(engine.dataPath("input.json"));
    UiSystem& ui = engine.module<UiSystem>();
    engine.module<PhysicsWorld>();
    // Cameras, renderers and lights enlist here, in a window or not; the window
    // keeps the size current, headless runs keep --size.
    engine.module<RenderModule>().setScreenSize({options.width, options.height});
    engine.module<AudioSystem>().preloadClips();

    // Read ads.json now, not in the frame loop; the command line overrides it.
    AdsSdk& ads = engine.module<AdsSdk>();
    AdsConfig config = ads.config();
    if (options.adsDelay) config.loadDelaySeconds = *options.adsDelay;
    if (options.adsFill) config.fillRate = *options.adsFill;
    config.seed = options.seed;
    ads.setConfig(config);
    ads.setScreenSize({float(options.width), float(options.height)});
    ui.setPressInterceptor([&ads](glm::vec2 p, bool down) { return ads.handlePointer(p, down); });
    // A full-screen ad covers the game: no touch or key reaches it until the ad closes.
    engine.module<InputSystem>().setHold([&ads] { return ads.isShowingFullScreen(); });
}

} // namespace eng
