// The run of a level on the real engine: the level manager's layouts across
// scene loads, level-up rewards, the run controller's result panels, next
// level and restart, pause and the scene switches, the layout trigger.
#include "tests/game/GameFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/ContactDelivery.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/OrbitRig.h"
#include "game/garage/ShopMenuLoader.h"
#include "game/run/DeadPanelScript.h"
#include "game/run/LevelManagar.h"
#include "game/run/Marhale_Manage.h"
#include "game/run/Pause.h"
#include "game/run/Pushing.h"
#include "game/run/SceneSwitch.h"
#include "game/run/WinCode.h"
#include "game/vehicle/Farmun.h"
#include "game/vehicle/Movement.h"
#include "game/vehicle/Movement_Selct_Car.h"

#include <limits>
#include <optional>

using namespace test;
using eng::Preferences;

namespace {
// Index of the fixture's run.json in the build list that the RunTest constructor sets.
constexpr int kDriving = 2;
}

// Loads a small driving scene from the fixtures. The accessors look objects up anew at each call,
// since a reload replaces the scene's objects; a reference taken before a reload must not be used
// after it.
class RunTest : public GameTest {
protected:
    RunTest()
    {
        // OpenShopMenu is static and would otherwise carry its value over from an earlier test.
        ShopMenuLoader::OpenShopMenu = false;
        engine->scenes().setBuildList(
            {"scenes/menu.json", "scenes/garage.json", std::string(CLEARANCE_FIXTURES) + "/run.json"});
    }
    // A failed ASSERT in here returns from start() only, not from the calling test. Preferences
    // that the manager should read must be set before this call.
    void start()
    {
        ASSERT_TRUE(engine->scenes().loadNow(kDriving)) << ::testing::PrintToString(eng::Log::captured());
        frames(4);  // the start routine has activated the level
    }
    // A load requested now takes effect in the next frame (F0); n frames from it.
    void reloadAndRun(int n)
    {
        eng::Scenes::load(kDriving);
        frames(n);
    }
    // Dereferences the result unchecked, so a scene with a manager must have been loaded first.
    LevelManager& manager() { return *eng::Scenes::findFirst<LevelManager>(); }
    Marhale_Manage& run() { return comp<Marhale_Manage>("Run"); }
    Movement& car() { return comp<Movement_Selct_Car>("Controls").selected(); }
    // The layout instances under the run controller, by name.
    std::vector<std::string> layouts()
    {
        std::vector<std::string> names;
        for (const auto& c : obj("Run").children())
            if (!c->destroyPending()) names.push_back(c->name());
        return names;
    }
    bool shown(const std::string& path) { return obj(path).activeInHierarchy(); }
    std::array<eng::WheelCollider*, 4> wheels()
    {
        Movement& m = car();
        return {m.Wheel_Front_L.get(), m.Wheel_Front_R.get(), m.Wheel_Back_R.get(), m.Wheel_Back_L.get()};
    }
};

// Follows one reload frame by frame: F0 brings the new scene without a layout, F1 spawns one, and
// F2 puts a second instance of the same layout in its place.
TEST_F(RunTest, ADrivingSceneLoadSpawnsTheLayoutInF1AndReplacesItInF2)
{
    start();
    ASSERT_EQ(layouts(), std::vector<std::string>{"A"});
    reloadAndRun(1);  // F0
    EXPECT_TRUE(layouts().empty()) << "the new run controller has no layout yet";
    EXPECT_EQ(run().foundLevelManager(), nullptr);
    frames(1);  // F1
    ASSERT_EQ(layouts(), std::vector<std::string>{"A"});
    // Both instances are named "A", so only the address can tell them apart; it is compared below
    // and not dereferenced.
    eng::SceneObject* first = manager().currentInstance();
    EXPECT_EQ(run().foundLevelManager(), &manager());
    frames(1);  // F2
    ASSERT_EQ(layouts(), std::vector<std::string>{"A"});
    EXPECT_NE(manager().currentInstance(), first) << "the run controller's activation replaced the first instance";
    EXPECT_EQ(manager().Marhale_Parent.get(), &obj("Run").transform());
}

TEST_F(RunTest, TheManagerSurvivesLoadsAndACopyRemovesItself)
{
    start();
    LevelManager* first = &manager();
    // Index 2 is layout "C". The scene's own copy of the manager would not know this value, so
    // finding "C" after the reload proves that the first manager did the work.
    first->Level = 2;
    reloadAndRun(3);
    const auto all = eng::Scenes::findAll<LevelManager>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
    // The survivor is not found here although it exists, because it is not part of the active
    // scene.
    EXPECT_EQ(engine->scenes().active()->find("LevelManager"), nullptr) << "the scene's copy destroyed its object";
    EXPECT_EQ(first->Level, 2);
    EXPECT_EQ(first->layouts().size(), 3u);
    EXPECT_EQ(layouts(), std::vector<std::string>{"C"}) << "and still activates after loads";
    EXPECT_EQ(comp<WinCode>("Stub").foundLevelManager(), first);
}

TEST_F(RunTest, StoredProgressIsReadWhenTheManagerRegisters)
{
    Preferences::setInt("LVL", 1);
    Preferences::setInt("MXLVL", 2);
    start();
    EXPECT_EQ(manager().Level, 1);
    EXPECT_EQ(manager().Max_Level, 2);
    EXPECT_EQ(layouts(), std::vector<std::string>{"B"});
}

// A win raises Level by one. Winning at or above Max_Level raises that by one and pays 150 coins;
// a bonus armed for Level or Level - 1 and not yet used pays 200 more. Each case starts from an
// empty store, and an unset optional leaves its key out, which tests the defaults as well.
TEST_F(RunTest, LevelUpPaysCoinsAndBonusesAndStoresProgress)
{
    struct Case {
        const char* name;
        int level, max;
        std::optional<int> coins, bonus, used;
        int wantLevel, wantMax, wantCoins;
        bool paid;
    };
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    // Columns are level, max, coins, bonus, used, then the wanted level, max and coins, and
    // whether the bonus is paid. For "armed at Level, highest", 0 + 150 + 200 gives 350; for
    // "armed at Level - 1", the level is below max 5, so only the 200 is paid.
    const Case cases[] = {
        {"first win of index 0", 0, 0, {}, {}, {}, 1, 1, 150, false},
        {"below the highest", 3, 5, 40, {}, {}, 4, 5, 40, false},
        {"the highest unlocked", 5, 5, 10, {}, {}, 6, 6, 160, false},
        {"above the highest raises it by one", 7, 5, 0, {}, {}, 8, 6, 150, false},
        {"armed at Level, highest", 2, 2, 0, 2, {}, 3, 3, 350, true},
        {"armed at Level - 1", 3, 5, 0, 2, 0, 4, 5, 200, true},
        {"armed but already paid", 2, 5, 0, 2, 1, 3, 5, 0, false},
        {"armed for another level", 2, 5, 0, 7, {}, 3, 5, 0, false},
        {"coins saturate instead of wrapping", 0, 0, kMax - 100, 0, {}, 1, 1, kMax, true},
        {"a negative balance is paid into", 0, 0, -500, {}, {}, 1, 1, -350, false},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::deleteAll();
        if (c.coins) Preferences::setInt("Coin", *c.coins);
        if (c.bonus) Preferences::setInt("CurrentBonusLevel", *c.bonus);
        // Reads c.bonus unchecked: a case that sets used must set bonus too.
        if (c.used) Preferences::setInt("BonusUsed_" + std::to_string(*c.bonus), *c.used);
        eng::Log::stopCapture();
        eng::Log::startCapture();
        LevelManager& m = manager();
        m.Level = c.level;
        m.Max_Level = c.max;
        m.LevelUp();

        EXPECT_EQ(m.Level, c.wantLevel);
        EXPECT_EQ(m.Max_Level, c.wantMax);
        // The fallback of -1 tells a missing key from a stored 0.
        EXPECT_EQ(Preferences::getInt("Coin", -1), c.wantCoins);
        EXPECT_EQ(Preferences::getInt("LVL", -1), c.wantLevel);
        EXPECT_EQ(Preferences::getInt("MXLVL", -1), c.wantMax);
        // The message carries the level as it was before the win, so it is built from c.level and
        // not from wantLevel.
        const std::string check = "Checking Bonus \u2192 CurrentBonusLevel: " + std::to_string(c.bonus.value_or(-1)) +
                                  " | Level: " + std::to_string(c.level) +
                                  " | BonusUsed: " + std::to_string(c.used.value_or(0));
        EXPECT_TRUE(eng::Log::capturedContains(check)) << check;
        const std::string given = ">>> BONUS GIVEN for level " + std::to_string(c.bonus.value_or(-1));
        EXPECT_EQ(eng::Log::capturedContains(given), c.paid);
        if (c.bonus) {
            // Paying the bonus disarms it by removing the key; an unpaid bonus stays armed.
            EXPECT_EQ(Preferences::hasKey("CurrentBonusLevel"), !c.paid);
            if (c.paid) {
                EXPECT_EQ(Preferences::getInt("BonusUsed_" + std::to_string(*c.bonus)), 1);
            }
        }
    }
    // The same bonus level won again pays no second bonus.
    Preferences::deleteAll();
    // With Max_Level 10 the 150 coins are not due. The first win pays 200 and marks level 4 as
    // used, so arming it again adds nothing and the total stays 200.
    for (int win = 0; win < 2; ++win) {
        Preferences::setInt("CurrentBonusLevel", 4);
        manager().Level = 4;
        manager().Max_Level = 10;
        manager().LevelUp();
    }
    EXPECT_EQ(Preferences::getInt("Coin"), 200);
}

// The fixture has three layouts, indices 0 to 2. LevelUp does not clamp, so Level becomes 3; the
// next activation brings it back to 2 in memory while the store keeps 3.
TEST_F(RunTest, WinningTheLastLayoutIsClampedOnTheNextActivation)
{
    Preferences::setInt("LVL", 2);
    Preferences::setInt("MXLVL", 2);
    start();
    manager().LevelUp();
    EXPECT_EQ(manager().Level, 3);
    EXPECT_EQ(Preferences::getInt("LVL"), 3);
    reloadAndRun(3);
    EXPECT_EQ(layouts(), std::vector<std::string>{"C"});
    EXPECT_EQ(manager().Level, 2) << "clamped in memory";
    EXPECT_EQ(Preferences::getInt("LVL"), 3) << "not in the store";
    manager().ActivateLevel(-5);
    EXPECT_EQ(manager().Level, 0);
    // Saving_Option writes the manager's present values, so the clamped 0 reaches the store now.
    // MXLVL is 3 because the win at the highest level raised it from 2.
    run().Saving_Option();
    EXPECT_EQ(Preferences::getInt("LVL"), 0);
    EXPECT_EQ(Preferences::getInt("MXLVL"), 3);
}

TEST_F(RunTest, AVictoryShowsItsPanelCompletesTheLevelAndStopsTheEngineSoundAFrameLater)
{
    start();
    eng::AudioSource& engineSound = *car().audio_Car;
    ASSERT_TRUE(engineSound.isPlaying());
    // Stands in for reaching the finish: the run controller picks the flag up in the next frame
    // and clears it.
    car().bol_Victory = true;
    frames(1);
    EXPECT_FALSE(car().bol_Victory);
    EXPECT_TRUE(shown("Canvas/VictoryPanel"));
    EXPECT_FALSE(shown("Canvas/DefeatPanel"));
    EXPECT_EQ(manager().Level, 1);
    EXPECT_EQ(Preferences::getInt("Coin"), 150);
    EXPECT_EQ(Preferences::getInt("MXLVL"), 1);
    EXPECT_FALSE(shown("Canvas/Pedal"));
    EXPECT_FALSE(shown("Canvas/Gear"));
    EXPECT_FALSE(shown("Canvas/Pause/PauseButton"));
    EXPECT_FALSE(comp<eng::AudioSource>("Music").isPlaying());
    EXPECT_TRUE(comp<eng::AudioSource>("Canvas/VictoryPanel").isPlaying());
    // The sound goes on in the frame of the victory, since the routine that stops it has started
    // but does its work a frame later.
    EXPECT_TRUE(engineSound.isPlaying());
    EXPECT_TRUE(run().soundStopStarted());
    for (auto* w : wheels()) EXPECT_FALSE(w->enabled());
    frames(1);
    EXPECT_FALSE(engineSound.isPlaying());
    frames(6);  // 0.1 s of scaled time
    for (auto* w : wheels()) EXPECT_TRUE(w->enabled());
}

TEST_F(RunTest, AResultPanelBrakesAndHaltsTheCarUntilItsNextStep)
{
    start();
    car().rb->setVelocity({0, 0, 5});
    // Activating the panel acts at once: the checks that follow run before any frame has passed.
    obj("Canvas/DefeatPanel").setActive(true);
    for (auto* w : wheels()) {
        EXPECT_EQ(w->brakeTorque, 2000.0f);
        EXPECT_FALSE(w->enabled());
    }
    EXPECT_EQ(car().rb->velocity(), glm::vec3(0.0f));
    frames(1);
    for (auto* w : wheels()) EXPECT_EQ(w->brakeTorque, 0.0f) << "the car's own brake values again";
}

// The first frame handles the victory and leaves bol_Dead for the second. The sound is played
// again between frames to show when the stop routine acts: once, although two results are handled.
TEST_F(RunTest, BothFlagsInOneFrameShowVictoryFirstThenDefeatWithOneSoundStop)
{
    start();
    car().bol_Victory = true;
    car().bol_Dead = true;
    frames(1);
    EXPECT_TRUE(shown("Canvas/VictoryPanel"));
    EXPECT_FALSE(shown("Canvas/DefeatPanel"));
    EXPECT_TRUE(car().bol_Dead) << "not looked at in a frame that handles a victory";
    car().audio_Car->play();
    frames(1);  // the one sound-stop routine stops it now
    EXPECT_TRUE(shown("Canvas/DefeatPanel"));
    EXPECT_FALSE(car().bol_Dead);
    // Started once more after the routine has finished; another defeat must leave it playing.
    car().audio_Car->play();
    car().bol_Dead = true;  // hitting the obstacle again
    frames(2);
    EXPECT_FALSE(car().bol_Dead);
    EXPECT_TRUE(car().audio_Car->isPlaying()) << "no second sound-stop routine";
    EXPECT_EQ(manager().Level, 1) << "one level-up";
}

TEST_F(RunTest, NextLevelResetsTheCarAndReloadsWithTheRaisedLevel)
{
    start();
    car().bol_Victory = true;
    frames(2);
    ASSERT_EQ(manager().Level, 1);
    // Steering, speed, spin and the defeat flag are all set away from rest, so that each check
    // below can fail if its reset is left out.
    comp<Farmun>("Canvas/Wheel").steerValue = 0.7f;
    car().rb->setVelocity({1, 2, 3});
    car().rb->setAngularVelocity({1, 0, 1});
    car().bol_Dead = true;

    // The load is only requested here and takes effect in the next frame, so the old car and
    // panels can still be examined right after the call.
    run().Click_NextLevel();
    EXPECT_FALSE(run().soundStopStarted());
    EXPECT_FALSE(car().bol_Dead || car().bol_Victory);
    EXPECT_TRUE(car().audio_Car->isPlaying());
    EXPECT_EQ(comp<Farmun>("Canvas/Wheel").steerValue, 0.0f);
    for (auto* w : wheels()) {
        EXPECT_FALSE(w->enabled());
        EXPECT_EQ(w->brakeTorque, 60000.0f);
        EXPECT_EQ(w->steerAngle, 0.0f);
    }
    EXPECT_EQ(car().rb->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(car().rb->angularVelocity(), glm::vec3(0.0f));
    EXPECT_FALSE(shown("Canvas/VictoryPanel"));
    EXPECT_FALSE(shown("Canvas/DefeatPanel"));
    frames(3);
    EXPECT_EQ(layouts(), std::vector<std::string>{"B"});
    EXPECT_FALSE(shown("Canvas/VictoryPanel"));
    EXPECT_TRUE(shown("Canvas/Pedal")) << "the reload rebuilt the controls";
}

TEST_F(RunTest, RestartAfterADefeatReplaysTheSameLevel)
{
    Preferences::setInt("LVL", 1);
    Preferences::setInt("MXLVL", 1);
    start();
    car().bol_Dead = true;
    frames(1);
    EXPECT_TRUE(shown("Canvas/DefeatPanel"));
    EXPECT_EQ(manager().Level, 1);
    // The level is read back as stored progress would leave it: a defeat has not raised it, so the
    // reload spawns "B" again.
    run().Resete();
    frames(3);
    EXPECT_EQ(layouts(), std::vector<std::string>{"B"});
    EXPECT_FALSE(shown("Canvas/DefeatPanel"));
    // Checks for the key itself, as a defeat must not even store a balance of 0.
    EXPECT_FALSE(Preferences::hasKey("Coin"));
}

TEST_F(RunTest, ThePanelsTurnTheRigAtEveryPhysicsStep)
{
    start();
    auto& rig = comp<eng::OrbitRig>("FreeLookRig");
    rig.headingBias = 40.0f;
    rig.yAxisValue = 0.9f;
    obj("Canvas/DefeatPanel").setActive(true);
    // Activation sets the heading back from 40 to 0, so the turn measured next starts from zero.
    EXPECT_EQ(rig.headingBias, 0.0f);
    // Fifty steps of 0.02 s make one second, in which the defeat panel turns the heading by 5, or
    // 0.1 a step.
    frames(50, 0.02f);  // one second of physics
    EXPECT_NEAR(rig.headingBias, 5.0f, 1e-3f);

    const float x0 = rig.xAxisValue;
    obj("Canvas/VictoryPanel").setActive(true);
    frames(50, 0.02f);
    EXPECT_NEAR(rig.xAxisValue - x0, 20.0f, 1e-3f) << "speed 20 in the fixture";
    EXPECT_EQ(rig.yAxisValue, 0.5f);

    // At scale 0 no physics step runs, so both values must stay exactly as they were.
    eng::Time::setScale(0.0f);
    const float x1 = rig.xAxisValue, h1 = rig.headingBias;
    frames(30);
    EXPECT_EQ(rig.xAxisValue, x1);
    EXPECT_EQ(rig.headingBias, h1);
}

// The result lies in the range from -180 up to but not including 180. For example, 179.95 + 0.1 =
// 180.05 becomes -179.95, and 540 with no step comes down to -180.
TEST(DeadPanelHeading, WrapsIntoTheHalfTurn)
{
    struct Case {
        float bias, step, want;
    } cases[] = {{179.95f, 0.1f, -179.95f}, {-180.0f, 0.1f, -179.9f}, {0.0f, 0.1f, 0.1f},
                 {180.0f, 0.0f, -180.0f}, {-179.95f, -0.1f, 179.95f}, {540.0f, 0.0f, -180.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bias << " + " << c.step);
        EXPECT_NEAR(DeadPanelScript::wrapHeading(c.bias, c.step), c.want, 1e-3f);
    }
}

TEST_F(RunTest, PauseAndSceneSwitchesWriteTheTimeScale)
{
    start();
    Pause& pause = comp<Pause>("Canvas/Pause");
    SceneSwitch& sw = comp<SceneSwitch>("Canvas/Pause");
    EXPECT_FALSE(shown("Canvas/Pause/PausePanel")) << "hidden on its first frame";

    pause.Stop();
    EXPECT_EQ(eng::Time::scale(), 0.0f);
    obj("Canvas/Pause/PausePanel").setActive(true);
    // Going to the background hides the pause panel but keeps the game stopped, and returning does
    // not restart it.
    engine->applicationPaused(true);
    EXPECT_FALSE(shown("Canvas/Pause/PausePanel"));
    EXPECT_EQ(eng::Time::scale(), 0.0f);
    engine->applicationPaused(false);
    EXPECT_EQ(eng::Time::scale(), 0.0f) << "back in the foreground the game stays stopped";
    pause.Resume();
    EXPECT_EQ(eng::Time::scale(), 1.0f);
    sw.Pause();
    EXPECT_EQ(eng::Time::scale(), 0.0f);
    sw.UnPause();
    EXPECT_EQ(eng::Time::scale(), 1.0f);

    // A reload by the run controller while stopped starts the scene stopped.
    sw.Pause();
    // Resete leaves the time scale alone, so the 0 lasts through the load. The load also replaces
    // the objects behind pause and sw, which is why the switch is looked up again below.
    run().Resete();
    frames(3);
    EXPECT_EQ(eng::Time::scale(), 0.0f);
    const glm::vec3 at = car().transform().position();
    frames(30);
    EXPECT_EQ(car().transform().position(), at) << "no physics at time scale 0";
    EXPECT_EQ(layouts(), std::vector<std::string>{"A"}) << "one-frame waits go on";

    // A scene change of the switch always starts running.
    comp<SceneSwitch>("Canvas/Pause").SceneGame();
    // The scale is written during the call itself; the scene follows in the next frame.
    EXPECT_EQ(eng::Time::scale(), 1.0f);
    frames(1);
    EXPECT_EQ(eng::Scenes::activeIndex(), kDriving);
}

TEST_F(RunTest, MenuCommandsLoadTheMenuAtTimeScaleOne)
{
    start();
    comp<SceneSwitch>("Canvas/Pause").Pause();
    comp<SceneSwitch>("Canvas/Pause").SceneMenu();
    // SceneMenu only starts a routine, so nothing has changed yet. The first frame sets the scale
    // and requests the load, and the second one carries it out.
    EXPECT_EQ(eng::Time::scale(), 0.0f);
    frames(1);  // the routine waits one frame, whatever the time scale
    EXPECT_EQ(eng::Time::scale(), 1.0f);
    EXPECT_EQ(eng::Scenes::activeIndex(), kDriving);
    frames(1);
    EXPECT_EQ(eng::Scenes::activeIndex(), 0);

    reloadAndRun(4);
    eng::Time::setScale(0.0f);
    comp<Pause>("Canvas/Pause").Menu();
    // Pause::Menu works without a routine: scale and request are done in the call, so one frame is
    // enough to reach the menu.
    EXPECT_EQ(eng::Time::scale(), 1.0f);
    frames(1);
    EXPECT_EQ(eng::Scenes::activeIndex(), 0);
}

TEST_F(RunTest, ASceneMenuRoutineEndsWithItsObject)
{
    start();
    comp<SceneSwitch>("Canvas/Pause").SceneMenu();
    // Deactivating the object ends the waiting routine before it requests the load. The two frames
    // that follow are as many as SceneMenu needs when it is left to finish.
    obj("Canvas/Pause").setActive(false);
    frames(2);
    EXPECT_EQ(eng::Scenes::activeIndex(), kDriving);
}

TEST_F(RunTest, OnlyOpenShopMenuRaisesTheGarageRequest)
{
    start();
    SceneSwitch& sw = comp<SceneSwitch>("Canvas/Pause");
    sw.SceneShop();
    EXPECT_FALSE(ShopMenuLoader::OpenShopMenu);
    eng::Time::setScale(0.0f);
    sw.OpenShopMenu();
    sw.OpenShopMenu();
    EXPECT_TRUE(ShopMenuLoader::OpenShopMenu);
    EXPECT_EQ(eng::Time::scale(), 1.0f);
    // Lowers the static flag again so that it does not outlive this test.
    ShopMenuLoader::OpenShopMenu = false;
}

TEST_F(RunTest, TheLayoutTriggerSwapsForTheCarTagOnly)
{
    Preferences::setInt("LVL", 2);
    start();
    ASSERT_EQ(layouts(), std::vector<std::string>{"C"});
    eng::SceneObject& gate = obj("Run/C/Gate");
    // The order matters, because the layout keeps its state between cases: the refused tags run
    // while it is still closed, and the second "Car" shows that entering again does not swap it
    // back. "car" and "CAR" show that case counts.
    struct Case {
        const char* tag;
        bool swaps;
    } cases[] = {{"Untagged", false}, {"car", false}, {"CAR", false}, {"Mane", false}, {"Car", true}, {"Car", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        eng::SceneObject& other = engine->scenes().createObject(std::string("Other ") + c.tag);
        other.setTag(c.tag);
        auto& collider = other.addComponent<eng::BoxCollider>();
        // Delivers the contact directly, so the outcome does not depend on where the collider
        // stands or on a physics step.
        eng::ContactDelivery::triggerEnter(gate, collider);
        EXPECT_EQ(shown("Run/C/Opened"), c.swaps);
        EXPECT_EQ(shown("Run/C/Closed"), !c.swaps);
        eng::ContactDelivery::triggerExit(gate, collider);
        EXPECT_EQ(shown("Run/C/Opened"), c.swaps) << "leaving changes nothing";
    }
}
