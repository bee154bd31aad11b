// The garage scene as shipped (scene 1 of the build list): the parked cars on
// the turntable keep their engines quiet whatever the sound settings say.
#include "tests/game/GameFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scenes.h"
#include "engine/prefs/Preferences.h"

using namespace test;
using eng::Preferences;

class GarageSceneTest : public GameTest {
protected:
    void click(const std::string& path)
    {
        press(path);
        frames(1);
        release(path);
        frames(1);
    }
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
