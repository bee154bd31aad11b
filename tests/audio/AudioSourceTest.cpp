/*
 * Checks the playing state and settings of AudioSource as scene data, setters, object activation
 * and passing frames change them, without listening to any sound. The fixture registers the audio
 * classes, builds a one-object scene from JSON and hands back its source. Tests then step the
 * engine by frames and ask isPlaying(), the log or the voice count of the audio system.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClasses.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

// An engine on the assets folder with AudioSource registered, and a helper
// that loads a scene of one object "Car" carrying the given AudioSource fields.
struct SourceFixture : ::testing::Test {
    eng::Engine engine{CLEARANCE_ASSETS_DIR};
    // Bound from engine, so it must stay declared after it: members are initialized in order of
    // declaration.
    eng::AudioSystem& audio = engine.module<eng::AudioSystem>();

    SourceFixture()
    {
        eng::Log::setStdout(false);
        // Has to come before load(), because the scene data names the AudioSource class as text.
        eng::registerAudioClasses(engine.classes());
    }
    // The setting is static and outlives the fixture, so it is put back for the tests that follow.
    ~SourceFixture() override { eng::Log::setStdout(true); }

    // The fields are pasted straight after the class entry, so a non-empty string must start with
    // a comma. The returned reference belongs to the loaded scene and must not be used once that
    // scene is gone.
    eng::AudioSource& load(const std::string& fields, bool active = true)
    {
        const std::string json = R"({"objects": [{"name": "Car", "active": )" + std::string(active ? "true" : "false") +
                                 R"(, "components": [{"class": "AudioSource")" + fields + "}]}]}";
        auto scene = eng::SceneLoader::parseScene("audio_test.json", json, 0);
        // ASSERT macros cannot be used in a function that returns a value, so failure is thrown;
        // the out-of-range test depends on this exception.
        if (!scene) throw std::runtime_error("fixture scene failed to load");
        engine.scenes().swapIn(std::move(scene));
        return testsupport::component<eng::AudioSource>(car(), "Car");
    }
    eng::SceneObject& car() { return testsupport::object(engine, "Car"); }
    void frames(int n) { testsupport::frames(engine, n); }
};

TEST_F(SourceFixture, SceneDataSetsEveryField)
{
    eng::AudioSource& s = load(R"(, "clip": "sounds/engine_hum.wav", "loop": true, "volume": 0.5,
                                 "pitch": 0.9, "mute": true, "playOnAwake": false)");
    EXPECT_EQ(s.clipPath(), "sounds/engine_hum.wav");
    EXPECT_TRUE(s.loop());
    EXPECT_FLOAT_EQ(s.volume(), 0.5f);
    EXPECT_FLOAT_EQ(s.pitch(), 0.9f);
    EXPECT_TRUE(s.mute());
    EXPECT_FALSE(s.playOnAwake());
    // With playOnAwake false, loading an active object does not start the clip.
    EXPECT_FALSE(s.isPlaying());
    ASSERT_TRUE(s.clip());
    EXPECT_DOUBLE_EQ(s.clip()->seconds(), 2.0);
    EXPECT_NE(engine.classes().find("AudioSource"), nullptr);
}

TEST_F(SourceFixture, OutOfRangeValuesAreLoadErrors)
{
    // One fault per row: volume above 1, pitch below 0, and a number where loop needs true or
    // false. Scene data is refused here, although the setters clamp the same kind of values.
    for (const char* fields : {R"(, "volume": 1.5)", R"(, "pitch": -1)", R"(, "loop": 3)"}) {
        SCOPED_TRACE(fields);
        EXPECT_THROW(load(fields), std::runtime_error);
    }
}

TEST_F(SourceFixture, PlayOnAwakeStartsWithTheObject)
{
    // Loaded inactive, so playOnAwake, which is on unless the data says otherwise, has nothing to
    // act on until setActive(true).
    eng::AudioSource& s = load(R"(, "clip": "sounds/engine_hum.wav", "loop": true)", false);
    EXPECT_FALSE(s.isPlaying());
    car().setActive(true);
    EXPECT_TRUE(s.isPlaying());
    // At 60 frames a second this is 5 seconds, well past the 2-second length of the clip.
    frames(300); // a looped clip goes on
    EXPECT_TRUE(s.isPlaying());
    car().setActive(false); // deactivating stops it
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SourceFixture, OneShotEndsAfterItsLength)
{
    eng::AudioSource& s = load(R"(, "clip": "sounds/click.wav", "playOnAwake": false)");
    s.play();
    EXPECT_TRUE(s.isPlaying());
    frames(3); // 50 ms of a 60 ms click
    EXPECT_TRUE(s.isPlaying());
    // Five frames in all, about 83 ms, which is past the 60 ms click.
    frames(2);
    EXPECT_FALSE(s.isPlaying());
    // A finished one-shot can be started again, and stop() ends it before its length is up.
    s.play();
    s.stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SourceFixture, ADisabledSourceDoesNotSound)
{
    eng::AudioSource& s = load(R"(, "clip": "sounds/engine_hum.wav", "loop": true)");
    EXPECT_TRUE(s.isPlaying());
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    s.play(); // ignored while disabled
    EXPECT_FALSE(s.isPlaying());
    s.setEnabled(true); // playOnAwake: starts again
    EXPECT_TRUE(s.isPlaying());
    // Turned off while the source plays, so the next disable and enable shows that enabling alone
    // does not start a sound.
    s.setPlayOnAwake(false);
    s.setEnabled(false);
    s.setEnabled(true);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SourceFixture, MuteKeepsPlayingAndSettingsRoundTrip)
{
    eng::AudioSource& s = load(R"(, "clip": "sounds/engine_hum.wav", "loop": true)");
    s.setMute(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(s.mute());
    // The engine pitch ramp reads back what it wrote.
    s.setPitch(0.9f);
    // Reads the pitch back and adds to it, as a gradual change would: 0.9 + 0.2 must give 1.1.
    s.setPitch(s.pitch() + 0.2f);
    EXPECT_FLOAT_EQ(s.pitch(), 1.1f);
    struct Case {
        float in, volume, pitch;
    };
    // One input goes to both setters and shows their limits: 5 becomes 1 for volume and 3 for
    // pitch, -1 becomes 0 for both, and 0.25 passes unchanged.
    for (const Case& c : {Case{-1.0f, 0.0f, 0.0f}, Case{5.0f, 1.0f, 3.0f}, Case{0.25f, 0.25f, 0.25f}}) {
        SCOPED_TRACE(c.in);
        s.setVolume(c.in);
        s.setPitch(c.in);
        EXPECT_FLOAT_EQ(s.volume(), c.volume);
        EXPECT_FLOAT_EQ(s.pitch(), c.pitch);
    }
    // NaN is ignored rather than clamped, so the pitch keeps the 0.25 left by the last case above.
    s.setPitch(std::nanf(""));
    EXPECT_FLOAT_EQ(s.pitch(), 0.25f);
}

TEST_F(SourceFixture, AMissingClipIsLoggedOnceAndStaysSilent)
{
    // Capture starts before the load so that a message logged while loading counts too. The play()
    // that follows must not add a second line.
    eng::Log::startCapture();
    eng::AudioSource& s = load(R"(, "clip": "sounds/nothing.wav")");
    s.play();
    const auto lines = eng::Log::stopCapture();
    EXPECT_FALSE(s.isPlaying());
    ASSERT_EQ(lines.size(), 1u);
    // The message names the object and the field, which leads straight to the entry in the scene
    // data.
    EXPECT_NE(lines[0].find("object /Car, AudioSource.clip"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("sounds/nothing.wav"), std::string::npos) << lines[0];
}

TEST_F(SourceFixture, VoicesGoWithTheirSources)
{
    // The source starts on load and takes one voice. Its reference is not kept, since unloading
    // the scene destroys it.
    load(R"(, "clip": "sounds/click.wav")");
    EXPECT_EQ(audio.voiceCount(), 1u);
    engine.scenes().unloadAll();
    // A voice left behind here would outlive its source.
    EXPECT_EQ(audio.voiceCount(), 0u);
}

} // namespace
