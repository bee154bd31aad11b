// The sound manager, both settings panels and the frame-rate components on the
// real templates (settings/audio_manager.json, ui/settings_menu.json,
// ui/settings_game.json), through widget clicks and scene loads.
#include "tests/game/GameFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/settings/AudioManager.h"
#include "game/settings/Script_FPS_Show.h"
#include "game/settings/Stting_Car.h"

#include <algorithm>

using namespace test;
using eng::Preferences;

namespace {
// The tints are compared with exact float equality, so they are written as quotients of 255: 49 /
// 255 is about 0.19216, and a rounded 0.192 would be a different float.
const glm::vec4 kGreen{49.0f / 255.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 31.0f / 255.0f, 1.0f};
const char* kMenuPanel = "SettingsMenu/SettingsPanel/Box/";
const char* kGamePanel = "SettingsGame/SettingsPanel/Box/";

// Keeps the last screen list of a frame: the overlay's.
struct CaptureBackend : eng::RenderBackend {
    // A copy of the list, so a test can read the items after the frame has ended; each later draw
    // replaces it.
    eng::UiDrawList last;
    void beginFrame(glm::ivec2) override {}
    void drawScene(const eng::RenderFrame&, eng::MeshLibrary&) override {}
    void drawScreen(const eng::UiDrawList& list) override { last = list; }
    Stats stats() const override { return {}; }
};
} // namespace

class SettingsTest : public GameTest {
protected:
    // Every audio source of the loaded scenes, inactive and kept ones included.
    std::vector<eng::AudioSource*> sources() { return eng::Scenes::findAll<eng::AudioSource>(true); }
    // Checks every source the loaded scenes hold, hidden ones too. The emptiness check comes first
    // because a loop over no sources would pass without having tested anything.
    void expectAllMuted(bool muted)
    {
        const auto all = sources();
        ASSERT_FALSE(all.empty());
        for (eng::AudioSource* s : all) EXPECT_EQ(s->mute(), muted) << s->object().name();
    }
    eng::SceneObject* findAnywhere(const std::string& name) { return eng::Scenes::findObject(name); }
    glm::vec4 tintOf(const std::string& path) { return comp<eng::Image>(path).color(); }
};

TEST_F(SettingsTest, FreshDeviceStoresDefaultsAndShowsThem)
{
    load("settings_menu.json");
    frames(1);
    EXPECT_EQ(Preferences::getInt("Seda", -1), 1);
    ASSERT_TRUE(AudioManager::instance);
    EXPECT_TRUE(AudioManager::instance->soundOn);
    expectAllMuted(false);
    // The marks are read with activeSelf while the panel is still closed, so the menu must have
    // set them on load and not when it is opened.
    EXPECT_TRUE(obj(std::string(kMenuPanel) + "SoundOn/Check").activeSelf());
    EXPECT_FALSE(obj(std::string(kMenuPanel) + "SoundOff/Check").activeSelf());
    // Mode 1 is what the menu shows when nothing is stored. It is not written back: in
    // SteeringModeCrossesPanels a visit to the menu without a click still lets the driving scene
    // load 0, not 1. A stored 0 shows no mark at all, so an absent key and a 0 differ here.
    EXPECT_TRUE(obj(std::string(kMenuPanel) + "Mode1/Check").activeSelf());
    EXPECT_FALSE(obj(std::string(kMenuPanel) + "Mode2/Check").activeSelf());

    // The overlay (on the sound manager's object) asked for 500 first; the menu's manager wins.
    EXPECT_EQ(Preferences::getInt("TargetFPS", -1), 120);
    EXPECT_EQ(eng::Time::targetFrameRate(), 120);
    EXPECT_EQ(eng::Time::vSyncCount(), 0);
    EXPECT_TRUE(eng::Log::capturedContains("Target FPS = 120"));
    for (const char* b : {"FPS30", "FPS60", "FPS90"}) EXPECT_EQ(tintOf(std::string(kMenuPanel) + b), kRed) << b;
    EXPECT_EQ(tintOf(std::string(kMenuPanel) + "FPS120"), kGreen);

    obj("SettingsMenu/SettingsPanel").setActive(true);
    frames(1);
    click(std::string(kMenuPanel) + "FPS30");
    EXPECT_EQ(eng::Time::targetFrameRate(), 30);
    EXPECT_EQ(Preferences::getInt("TargetFPS"), 30);
    EXPECT_EQ(tintOf(std::string(kMenuPanel) + "FPS30"), kGreen);
    EXPECT_EQ(tintOf(std::string(kMenuPanel) + "FPS120"), kRed);
}

TEST_F(SettingsTest, StoredSwitchAppliesAtCreationAndAfterLoads)
{
    // Any value but 1 reads as off. A copy that ran its own pass would mute with
    // its switch still off, so the "on" case shows it does not.
    for (int stored : {0, 2, 1}) {
        const bool muted = stored != 1;
        SCOPED_TRACE(testing::Message() << "Seda " << stored);
        // The order matters. The manager is kept across loads and a second copy removes itself, so
        // the old one has to go first or the new value would not be read. The value is then stored
        // before the load, since the manager reads it when it is created.
        engine->scenes().unloadAll();
        frames(1);
        Preferences::deleteAll();
        Preferences::setInt("Seda", stored);
        load("settings_menu.json");
        AudioManager* first = AudioManager::instance.get();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->soundOn, !muted);
        expectAllMuted(muted);  // Music, the inactive Hidden and the kept Jingle
        obj("Hidden").setActive(true);
        frames(1);
        EXPECT_EQ(comp<eng::AudioSource>("Hidden").mute(), muted) << "kept once its object is activated";

        // The driving scene carries its own copy, which removes itself untouched.
        load("settings_driving.json");
        frames(1);
        EXPECT_EQ(AudioManager::instance.get(), first);
        EXPECT_EQ(eng::Scenes::findAll<AudioManager>().size(), 1u);
        EXPECT_EQ(first->soundOn, !muted);
        EXPECT_EQ(Preferences::getInt("Seda", -1), stored) << "the copy neither loads nor stores";
        expectAllMuted(muted);  // the new scene's sources, the hidden car's included
        EXPECT_EQ(comp<eng::AudioSource>("Cars/CarB").mute(), muted);
    }
}

TEST_F(SettingsTest, SoundManagerFollowsLoadsOnlyWhileEnabled)
{
    Preferences::setInt("Seda", 0);
    load("settings_menu.json");
    frames(1);
    AudioManager& manager = *AudioManager::instance;
    manager.setEnabled(false);
    // Seda is 0, so a pass would mute Music. The source comes fresh from the template, and finding
    // it unmuted shows that the disabled manager did not react to the load.
    load("settings_driving.json");
    frames(1);
    EXPECT_FALSE(comp<eng::AudioSource>("Music").mute()) << "no pass while disabled";
    manager.setEnabled(true);
    // A second load gives the enabled manager an event to react to; the sources are new again, so
    // the mute cannot be left over from before.
    load("settings_driving.json");
    frames(1);
    EXPECT_TRUE(comp<eng::AudioSource>("Music").mute());
}

TEST_F(SettingsTest, SoundButtonsSwitchEverySourceAndTheNextScene)
{
    load("settings_menu.json");
    frames(1);
    obj("SettingsMenu/SettingsPanel").setActive(true);
    frames(1);
    click(std::string(kMenuPanel) + "SoundOff");
    EXPECT_EQ(Preferences::getInt("Seda", -1), 0);
    EXPECT_FALSE(AudioManager::instance->soundOn);
    expectAllMuted(true);
    EXPECT_TRUE(obj(std::string(kMenuPanel) + "SoundOff/Check").activeSelf());
    EXPECT_FALSE(obj(std::string(kMenuPanel) + "SoundOn/Check").activeSelf());

    load("settings_driving.json");
    frames(2);
    expectAllMuted(true);
    // The car-sound switch enables a source; it never unmutes it.
    auto& engineSound = comp<eng::AudioSource>("Cars/CarA");
    // Enabled and mute are separate flags with separate keys: Sound drives the first on the cars'
    // sources, Seda the second on all of them. Nothing is stored under Sound here, so the engine
    // is enabled, and Seda 0 still keeps it muted.
    EXPECT_TRUE(engineSound.enabled());
    EXPECT_TRUE(engineSound.mute());

    load("settings_menu.json");
    frames(1);
    obj("SettingsMenu/SettingsPanel").setActive(true);
    frames(1);
    EXPECT_TRUE(obj(std::string(kMenuPanel) + "SoundOff/Check").activeSelf()) << "read back from the store";
    click(std::string(kMenuPanel) + "SoundOn");
    EXPECT_EQ(Preferences::getInt("Seda", -1), 1);
    expectAllMuted(false);
}

TEST_F(SettingsTest, SoundButtonWithoutSoundManagerStoresAndLogsAFault)
{
    auto scene = eng::SceneLoader::parseScene("bare.json", R"({"objects": [
        {"name": "EventSystem", "components": [{"class": "EventSystem"}]},
        {"prefab": "ui/settings_menu.json"}]})", -1);
    ASSERT_TRUE(scene);
    engine->scenes().swapIn(std::move(scene));
    frames(1);
    obj("SettingsMenu/SettingsPanel").setActive(true);
    frames(1);
    click(std::string(kMenuPanel) + "SoundOff");
    // The choice reaches the store even though no manager can take it, so the next scene that has
    // one will start muted.
    EXPECT_EQ(Preferences::getInt("Seda", -1), 0);
    EXPECT_TRUE(eng::Log::capturedContains("AudioManager")) << ::testing::PrintToString(eng::Log::captured());
    frames(1);  // the game goes on
}

// The two panels share "ModeFarmun", each with its own encoding.
TEST_F(SettingsTest, SteeringModeCrossesPanels)
{
    // The menu writes 1 for Mode1 and 2 for Mode2, while the in-game panel writes 0 for layout 1
    // and 1 for layout 2. So Mode1 in the menu stores 1, which the driving scene reads as layout
    // 2: buttons shown, wheel hidden, Toggle2 on. Mode2 stores 2, which matches neither layout,
    // and the scene keeps its own state with both layouts shown and both toggles off. With nothing
    // stored the panel takes 0, layout 1.
    struct Case {
        const char* menuButton;  // nullptr: nothing chosen in the menu
        int stored;
        bool layout1, layout2;   // shown in the driving scene
        bool toggle1, toggle2;
    };
    // The scene has both layouts shown and both toggles off.
    const Case cases[] = {
        {nullptr, 0, true, false, true, false},
        {"Mode1", 1, false, true, false, true},
        {"Mode2", 2, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuButton ? c.menuButton : "fresh");
        Preferences::deleteAll();
        load("settings_menu.json");
        frames(1);
        if (c.menuButton) {
            obj("SettingsMenu/SettingsPanel").setActive(true);
            frames(1);
            click(std::string(kMenuPanel) + c.menuButton);
            EXPECT_EQ(Preferences::getInt("ModeFarmun", -1), c.stored);
        }
        // A new capture starts empty, so the line found below was logged by this load and not in
        // an earlier round.
        eng::Log::stopCapture();
        eng::Log::startCapture();
        load("settings_driving.json");
        frames(1);
        EXPECT_TRUE(eng::Log::capturedContains("Loaded ModeFarmun = " + std::to_string(c.stored)));
        EXPECT_EQ(obj("Canvas/Wheel").activeSelf(), c.layout1);
        EXPECT_EQ(obj("Canvas/SteerButtons").activeSelf(), c.layout2);
        EXPECT_EQ(comp<eng::Toggle>(std::string(kGamePanel) + "Toggle1").isOn(), c.toggle1);
        EXPECT_EQ(comp<eng::Toggle>(std::string(kGamePanel) + "Toggle2").isOn(), c.toggle2);
    }

    // Back from the driving scene: its 0 shows no menu indicator, its 1 shows mode 1.
    for (int layout : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "in-game layout " << layout);
        load("settings_driving.json");
        frames(1);
        Stting_Car& panel = comp<Stting_Car>("SettingsGame");
        layout == 1 ? panel.ModeFarmun1() : panel.ModeFarmun2();
        EXPECT_TRUE(eng::Log::capturedContains(layout == 1 ? "Mode 1" : "Mode 2"));
        EXPECT_EQ(Preferences::getInt("ModeFarmun", -1), layout - 1);
        load("settings_menu.json");
        frames(1);
        // The menu reads the 1 of layout 2 as its own Mode1. The 0 of layout 1 is no menu mode, so
        // neither mark is lit.
        EXPECT_EQ(obj(std::string(kMenuPanel) + "Mode1/Check").activeSelf(), layout == 2);
        EXPECT_FALSE(obj(std::string(kMenuPanel) + "Mode2/Check").activeSelf());
    }
}

TEST_F(SettingsTest, InGameLayoutChoiceShowsAtBack)
{
    load("settings_driving.json");
    frames(1);
    Stting_Car& panel = comp<Stting_Car>("SettingsGame");
    // Stores 1 and changes nothing on screen; the layouts and toggles follow when the Back button
    // is clicked below.
    panel.ModeFarmun2();
    EXPECT_TRUE(obj("Canvas/Wheel").activeSelf()) << "stored, not shown yet";
    EXPECT_FALSE(obj("Canvas/SteerButtons").activeSelf());
    obj("SettingsGame/SettingsPanel").setActive(true);
    frames(1);
    click(std::string(kGamePanel) + "SettingsBack");
    EXPECT_FALSE(obj("Canvas/Wheel").activeSelf());
    EXPECT_TRUE(obj("Canvas/SteerButtons").activeSelf());
    EXPECT_TRUE(comp<eng::Toggle>(std::string(kGamePanel) + "Toggle2").isOn());
    EXPECT_FALSE(comp<eng::Toggle>(std::string(kGamePanel) + "Toggle1").isOn());
    EXPECT_FALSE(obj("SettingsGame/SettingsPanel").activeSelf());

    // The toggles act as a pair: a click on the shown one keeps it.
    obj("SettingsGame/SettingsPanel").setActive(true);
    frames(1);
    click(std::string(kGamePanel) + "Toggle2");
    EXPECT_TRUE(comp<eng::Toggle>(std::string(kGamePanel) + "Toggle2").isOn());
    // A click on the other toggle takes effect at once: it stores 0 and shows the wheel again
    // without going through Back.
    click(std::string(kGamePanel) + "Toggle1");
    EXPECT_TRUE(comp<eng::Toggle>(std::string(kGamePanel) + "Toggle1").isOn());
    EXPECT_FALSE(comp<eng::Toggle>(std::string(kGamePanel) + "Toggle2").isOn());
    EXPECT_EQ(Preferences::getInt("ModeFarmun", -1), 0);
    EXPECT_TRUE(obj("Canvas/Wheel").activeSelf());
}

TEST_F(SettingsTest, EngineSoundToggleOffAndBack)
{
    load("settings_driving.json");
    frames(1);
    const std::string toggle = std::string(kGamePanel) + "EngineSound";
    const std::string mark = std::string(kGamePanel) + "SoundMuted";
    // With nothing stored under Sound the toggle comes up on, although the template has it off
    // (see OddStoredValuesLeaveTheSceneAsItIs), so the default is applied by code.
    EXPECT_TRUE(comp<eng::Toggle>(toggle).isOn());
    EXPECT_FALSE(obj(mark).activeSelf());
    obj("SettingsGame/SettingsPanel").setActive(true);
    frames(1);
    click(toggle);
    EXPECT_EQ(Preferences::getInt("Sound", -1), 0);
    EXPECT_TRUE(obj(mark).activeSelf());
    for (const char* car : {"Cars/CarA", "Cars/CarB"}) EXPECT_FALSE(comp<eng::AudioSource>(car).enabled()) << car;
    EXPECT_TRUE(comp<eng::AudioSource>("Music").enabled()) << "only the cars' sources";

    load("settings_driving.json");
    frames(1);
    EXPECT_FALSE(comp<eng::Toggle>(toggle).isOn());
    EXPECT_TRUE(obj(mark).activeSelf());
    for (const char* car : {"Cars/CarA", "Cars/CarB"}) EXPECT_FALSE(comp<eng::AudioSource>(car).enabled()) << car;

    obj("SettingsGame/SettingsPanel").setActive(true);
    frames(1);
    click(toggle);
    EXPECT_EQ(Preferences::getInt("Sound", -1), 1);
    EXPECT_FALSE(obj(mark).activeSelf());
    for (const char* car : {"Cars/CarA", "Cars/CarB"}) EXPECT_TRUE(comp<eng::AudioSource>(car).enabled()) << car;
    EXPECT_TRUE(comp<eng::AudioSource>("Cars/CarA").isPlaying()) << "an engine switched back on is heard";
}

TEST_F(SettingsTest, OddStoredValuesLeaveTheSceneAsItIs)
{
    Preferences::setInt("Sound", 7);
    Preferences::setInt("TargetFPS", 45);
    load("settings_menu.json");
    frames(1);
    EXPECT_EQ(eng::Time::targetFrameRate(), 45);
    EXPECT_EQ(Preferences::getInt("TargetFPS"), 45);
    EXPECT_TRUE(eng::Log::capturedContains("Target FPS = 45"));
    for (const char* b : {"FPS30", "FPS60", "FPS90", "FPS120"}) EXPECT_EQ(tintOf(std::string(kMenuPanel) + b), kRed) << b;

    load("settings_driving.json");
    frames(1);
    EXPECT_TRUE(comp<eng::Toggle>(std::string(kGamePanel) + "EngineSound").isOn() == false) << "as the scene has it";
    EXPECT_TRUE(obj(std::string(kGamePanel) + "SoundMuted").activeSelf()) << "follows the toggle";
    // A stored 0 would have disabled this source. With 7 neither case applies, so the source stays
    // enabled while the toggle keeps the template's off state.
    EXPECT_TRUE(comp<eng::AudioSource>("Cars/CarA").enabled());
    EXPECT_EQ(eng::Time::targetFrameRate(), 45) << "the overlay is not made again";
}

TEST_F(SettingsTest, OverlayMeasuresUnscaledFrameTime)
{
    CaptureBackend backend;
    auto& render = engine->module<eng::RenderModule>();
    render.setBackend(&backend);
    render.setScreenSize({1920, 1080});
    load("settings_menu.json");
    Script_FPS_Show& overlay = *findAnywhere("FrameTime")->getComponent<Script_FPS_Show>();
    // No time has been measured yet, so the label shows 0 ms, and one over zero prints as inf.
    EXPECT_EQ(overlay.label(), "0.0 ms (inf fps)") << "before the first frame";
    // At the default step of 1/60 s the time is 1000 / 60 = 16.67 ms, shown as 16.7. The label is
    // read after many frames so that the value has settled.
    frames(200);
    EXPECT_EQ(overlay.label(), "16.7 ms (60 fps)");
    ASSERT_FALSE(backend.last.items.empty());
    // This refers into the captured list, which the next drawn frame replaces, so it must not be
    // read after the frames below.
    const eng::UiDrawItem& text = backend.last.items.back();
    EXPECT_EQ(text.text, "16.7 ms (60 fps)");
    EXPECT_FLOAT_EQ(text.fontSize, 43.0f);
    EXPECT_EQ(text.color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(text.align, -1);
    // Items are placed by their centre, so the left edge is centre minus half the width: 970 - 960
    // = 10. The y axis points up, which makes the top edge centre plus half the height, 1070 on a
    // screen 1080 high.
    EXPECT_FLOAT_EQ(text.center.x - text.size.x * 0.5f, 10.0f);
    EXPECT_FLOAT_EQ(text.size.x, 1920.0f);
    EXPECT_FLOAT_EQ(text.center.y + text.size.y * 0.5f, 1080.0f - 10.0f) << "top edge 10 pixels down";

    eng::Time::setScale(0.0f);
    // Scaled time stands still here, so only an unscaled clock can move the label to 1000 / 30 =
    // 33.3 ms.
    frames(200, 1.0f / 30.0f);
    EXPECT_EQ(overlay.label(), "33.3 ms (30 fps)") << "paused, it keeps measuring";
    // The backend lives on this function's stack, so the render module must let go of it before
    // the test returns.
    render.setBackend(nullptr);
}

// LoadSound and ApplySound by name, as a widget binding or a timed call reaches them.
TEST_F(SettingsTest, SoundManagerLoadsAndAppliesByName)
{
    load("settings_menu.json");
    frames(1);
    AudioManager& manager = *AudioManager::instance;
    ASSERT_TRUE(manager.soundOn);
    Preferences::setInt("Seda", 0);
    ASSERT_TRUE(engine->classes().call(manager, "LoadSound"));
    EXPECT_FALSE(manager.soundOn) << "read again from the store";
    {
        // The braces end the trace here, so it labels just the check that loading leaves the
        // sources alone.
        SCOPED_TRACE("loading applies nothing");
        expectAllMuted(false);
    }
    // ApplySound pushes the switch that LoadSound set onto the sources. A caller that changes the
    // stored value needs both, in this order.
    ASSERT_TRUE(engine->classes().call(manager, "ApplySound"));
    expectAllMuted(true);
}
