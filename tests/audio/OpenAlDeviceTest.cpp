// Opening a real output device. ctest runs these twice more with ALSOFT_DRIVERS
// naming no driver and the null driver (see CMakeLists.txt); run plainly they
// skip, since whether this machine has a sound card is not for a test to know.
#include "engine/audio/OpenAlAudioBackend.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

const char* drivers() { return std::getenv("ALSOFT_DRIVERS"); }

TEST(OpenAlDevice, NoDeviceLeavesTheGameSilentWithOneLogLine)
{
    if (!drivers() || std::strcmp(drivers(), "none") != 0) GTEST_SKIP() << "needs ALSOFT_DRIVERS=none";
    eng::AudioSystem audio;
    eng::Log::startCapture();
    EXPECT_FALSE(eng::OpenAlAudioBackend::installDefaultDevice(audio));
    const auto lines = eng::Log::stopCapture();
    EXPECT_STREQ(audio.backend().name(), "silent");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("plays silently"), std::string::npos) << lines[0];
}

TEST(OpenAlDevice, NullDriverOpens)
{
    if (!drivers() || std::strcmp(drivers(), "null") != 0) GTEST_SKIP() << "needs ALSOFT_DRIVERS=null";
    eng::AudioSystem audio;
    ASSERT_TRUE(eng::OpenAlAudioBackend::installDefaultDevice(audio));
    EXPECT_NE(std::string(audio.backend().name()).find("OpenAL Soft"), std::string::npos);
}

} // namespace
