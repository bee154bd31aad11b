// The SDK as an engine module: events arrive in its own pass of the frame.
#include "engine/ads/AdsSdk.h"

#include "engine/ads/AdListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

TEST(AdsSdk, DeliversEventsInItsFramePass)
{
    eng::Engine engine;
    eng::AdsSdk& ads = engine.module<eng::AdsSdk>();
    eng::AdsConfig config = ads.config();
    config.loadDelaySeconds = 0.5f;
    // The shorter delay is set before the rewarded ad is prepared, so that load already uses it.
    ads.setConfig(config);
    auto listener = std::make_shared<eng::AdListener>();
    std::vector<std::string> seen;
    listener->subscribeRewardedLoaded([&](const std::string& id) { seen.push_back(id); });
    ads.registerListener(listener);
    ads.configure(config.applicationId);
    ads.prepareRewarded(config.rewardedPlacement);

    // Two frames of 0.25 s add up to the 0.5 s delay: the first must deliver nothing, the second
    // reaches the delay and delivers the event within the same frame.
    engine.runFrame(0.25f);
    EXPECT_TRUE(seen.empty());
    engine.runFrame(0.25f);
    EXPECT_EQ(seen, std::vector<std::string>{config.rewardedPlacement});
    EXPECT_TRUE(ads.isRewardedLoaded(config.rewardedPlacement));

    ads.showRewarded(config.rewardedPlacement);
    EXPECT_TRUE(ads.isShowingFullScreen());
    EXPECT_TRUE(ads.handlePointer({10.0f, 10.0f}, true)); // the game's widgets are blocked
    EXPECT_TRUE(ads.closeShowingAd());
    // The same press is no longer claimed once the ad is closed, so the game's widgets can have
    // it.
    EXPECT_FALSE(ads.handlePointer({10.0f, 10.0f}, true));
}

TEST(AdsSdk, ReadsTheDataFolderAndFallsBackOnABadFile)
{
    const testsupport::TempDir tmp("clearance-ads-sdk");
    const std::filesystem::path& dir = tmp.path();
    std::filesystem::copy_file(std::string(CLEARANCE_ASSETS_DIR) + "/ads.json", dir / "ads.json",
                               std::filesystem::copy_options::overwrite_existing);
    {
        eng::Engine engine(dir.string());
        EXPECT_EQ(engine.module<eng::AdsSdk>().config().rewardedPlacement,
                  eng::AdsConfig::builtIn().rewardedPlacement);
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the next engine reads it. The id is a number where a string is required.
    std::ofstream(dir / "ads.json") << R"({"applicationId": 7})";
    {
        eng::Engine engine(dir.string());
        // The capture starts after the engine is built, so finding the line in it shows that the
        // file is read when the module is first asked for, not in the engine's constructor.
        eng::Log::startCapture();
        const auto& config = engine.module<eng::AdsSdk>().config();
        const auto lines = eng::Log::stopCapture();
        EXPECT_EQ(config.applicationId, eng::AdsConfig::builtIn().applicationId);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("ads.json: applicationId is 7"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("using the built-in ids"), std::string::npos) << lines[0];
    }
}

} // namespace
