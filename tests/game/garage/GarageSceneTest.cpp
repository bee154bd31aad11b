// The garage scene as shipped (scene 1 of the build list): the parked cars on
// the turntable keep their engines quiet whatever the sound settings say, and
// the menu's "+" beside its coin balance opens the garage on its free-coins
// panel.
#include "tests/game/GameFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/ScreenRect.h"
#include "game/garage/ShopMenuLoader.h"

using namespace test;
using eng::Preferences;

namespace {

// The screen-space box of a widget: lower-left and upper-right corners.
struct Box {
    glm::vec2 min, max;
};
Box boxOf(eng::SceneObject& o)
{
    auto* r = dynamic_cast<eng::ScreenRect*>(&o.transform());
    if (!r) throw std::runtime_error(o.name() + " is not a widget");
    return {r->screenPointAt({0, 0}), r->screenPointAt({1, 1})};
}

} // namespace

class GarageSceneTest : public GameTest {
protected:
    void TearDown() override { ShopMenuLoader::OpenShopMenu = false; }  // process-wide
};

TEST_F(GarageSceneTest, TheCarsOnShowStayQuietWhateverTheSoundSwitchesSay)
{
    struct Case {
        const char* what;
        int sound;  // "Sound": the engine-sound switch; -1 leaves it out
        int seda;   // "Seda": the global switch; -1 leaves it out
    };
    const Case cases[] = {
        {"fresh device", -1, -1},
        {"engine sound off", 0, 1},
        {"engine sound on", 1, 1},
        {"everything off", 0, 0},
        {"global sound off, engine sound on", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->scenes().unloadAll();
        frames(1);
        Preferences::deleteAll();
        if (c.sound >= 0) Preferences::setInt("Sound", c.sound);
        if (c.seda >= 0) Preferences::setInt("Seda", c.seda);
        ASSERT_TRUE(engine->scenes().loadNow(1)) << ::testing::PrintToString(eng::Log::captured());
        frames(3);
        // Browse through every car, so each one is shown (and enabled) once.
        for (int step = 0; step < 8; ++step) {
            for (int id = 1; id <= 8; ++id) {
                const std::string car = "Turntable/Car" + std::to_string(id);
                SCOPED_TRACE(car);
                eng::AudioSource& hum = comp<eng::AudioSource>(car);
                EXPECT_FALSE(hum.isPlaying()) << "shown " << obj(car).activeInHierarchy();
            }
            click("Canvas/CarNext");
        }
    }
}

TEST_F(GarageSceneTest, ThePlusBesideTheMenuCoinsOpensTheGarageOnFreeCoinsAndAPlainVisitDoesNot)
{
    ASSERT_TRUE(engine->scenes().loadNow(0)) << ::testing::PrintToString(eng::Log::captured());
    frames(2);
    click("Canvas/LevelMenu/Coins/MenuFreeCoins");
    frames(2);
    ASSERT_EQ(engine->scenes().activeIndex(), 1);
    EXPECT_TRUE(obj("Canvas/FreeCoins").activeSelf()) << "opened on the free-coins panel";
    EXPECT_FALSE(ShopMenuLoader::OpenShopMenu) << "the request is taken";

    // Closed, back to the menu, then the Garage button: the panel stays as the scene has it.
    click("Canvas/FreeCoins/Box/Close");
    click("Canvas/Back");
    frames(3);
    ASSERT_EQ(engine->scenes().activeIndex(), 0);
    click("Canvas/LevelMenu/GarageButton");
    frames(2);
    ASSERT_EQ(engine->scenes().activeIndex(), 1);
    EXPECT_FALSE(obj("Canvas/FreeCoins").activeSelf());
}

// The "+" sits inside the coin pill at the right end, and the balance ends
// left of it: on a desktop window and on a wide phone screen alike.
TEST_F(GarageSceneTest, ThePlusSitsInTheCoinPillClearOfTheBalance)
{
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        eng::Input::setScreenSize(size.x, size.y);
        ASSERT_TRUE(engine->scenes().loadNow(0)) << ::testing::PrintToString(eng::Log::captured());
        frames(2);
        const Box pill = boxOf(obj("Canvas/LevelMenu/Coins"));
        const Box plus = boxOf(obj("Canvas/LevelMenu/Coins/MenuFreeCoins"));
        const Box label = boxOf(obj("Canvas/LevelMenu/Coins/Label"));
        EXPECT_GE(plus.min.x, pill.min.x);
        EXPECT_LE(plus.max.x, pill.max.x);
        EXPECT_GE(plus.min.y, pill.min.y);
        EXPECT_LE(plus.max.y, pill.max.y);
        EXPECT_LE(label.max.x, plus.min.x) << "the balance is right-aligned up to the +";
        EXPECT_LE(pill.max.x, float(size.x)) << "on screen";
        EXPECT_LE(pill.max.y, float(size.y));
    }
}
