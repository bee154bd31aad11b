// The banner, the paced interstitial and the rewarded ad against the built-in
// test network, driven through the real widgets and the network's own controls.
#include "tests/game/GameFixture.h"

#include "engine/ads/AdsSdk.h"
#include "engine/ads/TestAdNetwork.h"
#include "engine/ads/TestBannerAd.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsBanner.h"
#include "game/ads/AdsInterstitial.h"
#include "game/ads/AdsReward.h"
#include "game/garage/BuySystem.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace test;
using eng::Preferences;

// Reaches two members of AdsBanner for the tests: the static configured flag and the banner object
// behind a component.
struct AdsBannerProbe {
    // The flag is static and outlasts a scene and an engine, so a count of configure calls is only
    // right when it starts cleared.
    static void resetProcessFlag() { AdsBanner::isConfigured = false; }
    static const eng::TestBannerAd* banner(const AdsBanner& b)
    {
        // Null when there is no banner or it is not the test network's kind; the caller asserts on
        // it.
        return dynamic_cast<const eng::TestBannerAd*>(b.bannerAd.get());
    }
};

namespace {

// The test network, counting the configure calls it gets.
class CountingNetwork : public eng::TestAdNetwork {
public:
    using TestAdNetwork::TestAdNetwork;
    void configure(const std::string& id) override
    {
        // Counts, then passes the call on, so the network still behaves as the plain one.
        ++configures;
        TestAdNetwork::configure(id);
    }
    int configures = 0;
};

// 70 frames at 1/60 s are about 1.17 s.
constexpr int kLoadFrames = 70;  // past the network's 1 s load delay

} // namespace

// Puts a counting test network into the SDK before a scene is loaded, so the ad components in the
// scene meet it from their first call. Scenes are loaded under a chosen build number.
class AdsTest : public GameTest {
protected:
    AdsTest()
    {
        AdsBannerProbe::resetProcessFlag();
        auto n = std::make_unique<CountingNetwork>(sdk().config());
        // The SDK takes ownership below; this pointer only watches, and is good while the SDK
        // keeps this network.
        network = n.get();
        sdk().setNetwork(std::move(n));
    }
    eng::AdsSdk& sdk() { return engine->module<eng::AdsSdk>(); }
    // buildIndex makes a fixture count as that scene of the build list, which is what decides the
    // banner's position.
    void loadAs(const std::string& fixture, int buildIndex)
    {
        ASSERT_TRUE(engine->scenes().loadFileNow(std::string(CLEARANCE_FIXTURES) + "/" + fixture, buildIndex));
    }
    int logged(const std::string& line)
    {
        int n = 0;
        for (const auto& l : eng::Log::captured()) n += l == line;
        return n;
    }
    // Down and up each get a frame, so the widget has acted by the time the caller looks.
    void click(const std::string& path)
    {
        press(path);
        frames(1);
        release(path);
        frames(1);
    }
    // For a point given in place of a widget path, such as the close control of an ad.
    void clickAt(glm::vec2 at)
    {
        touch(7, eng::TouchPhase::Began, at);
        frames(1);
        touch(7, eng::TouchPhase::Ended, at);
        frames(1);
    }

    CountingNetwork* network = nullptr;
};

TEST_F(AdsTest, TheBannerSitsAtTheTopOnlyInTheGarageAndConfiguresOncePerProcess)
{
    struct Case {
        int scene;
        eng::BannerPosition where;
    };
    int configures = 0;
    for (const Case c : {Case{1, eng::BannerPosition::Top}, Case{0, eng::BannerPosition::Bottom},
                         Case{2, eng::BannerPosition::Bottom}}) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        loadAs("ads.json", c.scene);
        frames(kLoadFrames);
        for (const char* name : {"Banner", "Banner2"}) {
            const eng::TestBannerAd* b = AdsBannerProbe::banner(comp<AdsBanner>(name));
            ASSERT_NE(b, nullptr) << name;
            EXPECT_EQ(b->state().position, c.where) << name;
            EXPECT_EQ(b->state().size, eng::BannerSize::Standard) << name;
            EXPECT_EQ(b->state().placementId, sdk().config().bannerPlacement) << name;
            EXPECT_TRUE(b->state().visible && b->state().hasAd) << name;
        }
        // The network counts over all rounds, so the last value read is the total.
        configures = network->configures;
    }
    // Two banners in each of three scenes: the banners configured once; the
    // interstitial of each scene configures on its own every time.
    EXPECT_EQ(configures, 1 + 3);

    // Leaving the scene hides and destroys both banners.
    loadAs("garage.json", 1);
    frames(1);
    eng::UiDrawList list;
    sdk().draw(list);
    EXPECT_TRUE(list.items.empty()) << "no test banner is drawn once its component is gone";
}

TEST_F(AdsTest, TheInterstitialIsTriedOnlyWhenTheCountReachesTheTarget)
{
    // Fresh device: the target is stored at creation (the mirror-free fixture saves nothing).
    loadAs("ads.json", 2);
    ASSERT_TRUE(Preferences::hasKey("InterstitialTarget"));
    const int first = Preferences::getInt("InterstitialTarget");
    EXPECT_GE(first, 3);
    EXPECT_LE(first, 5);
    // Lets the ad load, so the attempt below shows it instead of logging that it was not loaded.
    frames(kLoadFrames);
    // With a target of 4, requests 1 to 3 only raise the count to 1, 2 and 3. The fourth shows the
    // ad, sets the count to 0 and stores a new target.
    for (int request = 1; request < first; ++request) {
        click("Canvas/Next");
        EXPECT_EQ(Preferences::getInt("InterstitialCount"), request);
        EXPECT_FALSE(sdk().isShowingFullScreen());
    }
    click("Canvas/Next");
    EXPECT_EQ(Preferences::getInt("InterstitialCount"), 0);
    const int next = Preferences::getInt("InterstitialTarget");
    EXPECT_GE(next, 3);
    EXPECT_LE(next, 5);
    EXPECT_TRUE(sdk().isShowingFullScreen());
    EXPECT_EQ(logged("Interstitial Ad Not Loaded"), 0);
}

TEST_F(AdsTest, TargetsThreeThenFiveGiveAttemptsAtRequestsThreeAndEightLoadedOrNot)
{
    // Nothing loads in time: every attempt logs, prepares again and is used up.
    eng::AdsConfig slow = sdk().config();
    slow.loadDelaySeconds = 600;
    sdk().setConfig(slow);
    // Set before the scene is loaded; a target already stored is kept, so the first attempt falls
    // on request 3.
    Preferences::setInt("InterstitialTarget", 3);
    loadAs("ads.json", 2);
    frames(1);
    AdsInterstitial& ads = comp<AdsInterstitial>("Interstitial");
    std::vector<int> attempts;
    for (int request = 1; request <= 9; ++request) {
        const int before = logged("Interstitial Ad Not Loaded");
        engine->classes().call(ads, "ShowAd");
        if (logged("Interstitial Ad Not Loaded") > before) attempts.push_back(request);
        // The attempt at request 3 drew a new target of 3 to 5. Fixing it at 5 puts the next
        // attempt at 3 + 5 = 8, and request 9 then counts as 1.
        if (request == 3) Preferences::setInt("InterstitialTarget", 5);  // as if drawn
    }
    EXPECT_EQ(attempts, (std::vector<int>{3, 8}));
    EXPECT_FALSE(sdk().isShowingFullScreen());
}

TEST_F(AdsTest, AMissingTargetIsDrawnForThatRequestAloneUnlessItMakesTheAttempt)
{
    loadAs("ads.json", 2);
    frames(1);
    AdsInterstitial& ads = comp<AdsInterstitial>("Interstitial");
    // Loading the scene has stored a target, so it is removed afterwards.
    Preferences::deleteKey("InterstitialTarget");
    engine->classes().call(ads, "ShowAd");  // 1 < any target
    EXPECT_EQ(Preferences::getInt("InterstitialCount"), 1);
    // The target drawn for this request was at least 3, so a count of 1 makes no attempt and the
    // draw is not kept.
    EXPECT_FALSE(Preferences::hasKey("InterstitialTarget"));

    Preferences::setInt("InterstitialCount", 4);  // request 5 reaches any target
    engine->classes().call(ads, "ShowAd");
    EXPECT_EQ(Preferences::getInt("InterstitialCount"), 0);
    ASSERT_TRUE(Preferences::hasKey("InterstitialTarget"));
    EXPECT_GE(Preferences::getInt("InterstitialTarget"), 3);
    EXPECT_LE(Preferences::getInt("InterstitialTarget"), 5);
}

class RewardTest : public AdsTest {
protected:
    BuySystem& shop() { return comp<BuySystem>("Shop"); }
    std::string label() { return comp<eng::Text>("Canvas/Coins").text(); }
};

TEST_F(RewardTest, AdsBeforeAnyLoadDoesNothingAndLogsNothing)
{
    loadAs("garage.json", 1);
    // One frame is well under the 1 s load delay, so no rewarded ad is ready for the click.
    frames(1);
    const size_t lines = eng::Log::captured().size();
    click("Canvas/WatchAd");
    EXPECT_FALSE(sdk().isShowingFullScreen());
    EXPECT_EQ(eng::Log::captured().size(), lines);
    EXPECT_FALSE(obj("Canvas/Error").activeSelf());
}

TEST_F(RewardTest, AWatchedAdPaysFiftyThatOutlivesTheGarageAndAClosedOneNothing)
{
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched to the end" : "closed early");
        // Clears what the round before stored; both rounds then start from 120 coins.
        Preferences::deleteAll();
        Preferences::setInt("Coin", 120);
        loadAs("garage.json", 1);
        frames(kLoadFrames);
        click("Canvas/WatchAd");
        ASSERT_TRUE(sdk().isShowingFullScreen());
        if (watched) {
            ASSERT_TRUE(sdk().completeShowingAd());
        } else {
            clickAt(network->closeControlCenter());  // the viewer taps X
        }
        EXPECT_FALSE(sdk().isShowingFullScreen());
        frames(1);  // the closed event arrives in the SDK's pass
        // 120 + 50 for a reward, 120 for an ad closed early.
        const int want = watched ? 170 : 120;
        EXPECT_EQ(shop().MainCoin, want);
        EXPECT_EQ(Preferences::getInt("Coin"), want);
        frames(1);
        EXPECT_EQ(label(), std::to_string(want));

        // The reloaded garage has a new shop component, so the amount must come from the stored
        // Coin.
        loadAs("garage.json", 1);  // leave and come back
        frames(1);
        EXPECT_EQ(shop().MainCoin, want);
    }
}

// The 50 coins are in the file as soon as the ad closes with its reward: a
// kill right after (no quit notification, no other save) loses nothing.
TEST_F(RewardTest, AWatchedAdsCoinsAreInTheFileAtOnce)
{
    // The process id keeps runs at the same time apart; a folder left by an earlier run is removed
    // first.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("clearance-reward-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "prefs.json";
    Preferences::instance().open(file.string());
    Preferences::setInt("Coin", 120);
    // Puts 120 in the file first, so a later 170 can only come from the reward.
    Preferences::save();
    loadAs("garage.json", 1);
    frames(kLoadFrames);
    click("Canvas/WatchAd");
    ASSERT_TRUE(sdk().completeShowingAd());
    frames(1);
    ASSERT_EQ(shop().MainCoin, 170);
    Preferences::instance().flush();
    std::ifstream in(file);
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(doc.value("/int/Coin"_json_pointer, 0), 170) << doc.dump();
    in.close();
    // Moves the preferences off the file before its folder is deleted, so that later saves do not
    // go there.
    Preferences::instance().openInMemory();
    std::filesystem::remove_all(dir);
}

TEST_F(RewardTest, GetRewardAmountPaysWithoutConditionAndSaturates)
{
    // 50 more would pass the 32-bit limit by 40; the sum stops at 2147483647 instead of wrapping
    // to a negative.
    Preferences::setInt("Coin", std::numeric_limits<std::int32_t>::max() - 10);
    loadAs("garage.json", 1);
    frames(1);
    comp<AdsReward>("Ads").GetRewardAmount("any");
    EXPECT_EQ(shop().MainCoin, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Preferences::getInt("Coin"), std::numeric_limits<std::int32_t>::max());
}

TEST_F(RewardTest, AnErrorForAnyPlacementIsLoggedAndRaisesTheErrorPanel)
{
    loadAs("garage.json", 1);
    frames(1);
    // Not the rewarded placement: the error panel comes up for this one too.
    const std::string placement = sdk().config().interstitialPlacement;
    sdk().showInterstitial(placement);  // nothing loaded: the network reports an error
    frames(1);
    EXPECT_TRUE(obj("Canvas/Error").activeSelf());
    // The line is matched as a prefix, letter for letter as it is logged; the network's message
    // after it is left open.
    bool found = false;
    for (const auto& l : eng::Log::captured())
        found = found || l.rfind("placment  : " + placement + "Error : ", 0) == 0;
    EXPECT_TRUE(found) << ::testing::PrintToString(eng::Log::captured());
}

// While the full-screen ad covers the garage, taps and keys under it do nothing;
// once it is closed the garage takes them again.
TEST_F(RewardTest, TheGameBeneathAShowingAdTakesNoInputUntilItCloses)
{
    Preferences::setInt("Coin", 5000);
    loadAs("garage.json", 1);
    frames(kLoadFrames);
    click("Canvas/WatchAd");
    ASSERT_TRUE(sdk().isShowingFullScreen());
    click("Canvas/Car6/Buy6");
    // Pressed and held while the ad is up, yet it must read as not pressed.
    eng::Input::injectKey(eng::Key::Up, true);
    frames(2);
    EXPECT_FALSE(eng::Input::getKey(eng::Key::Up));
    EXPECT_EQ(eng::Input::touchCount(), 0);
    EXPECT_EQ(shop().UnBuy6, 0);
    EXPECT_TRUE(sdk().isShowingFullScreen());

    clickAt(network->closeControlCenter());
    EXPECT_FALSE(sdk().isShowingFullScreen());
    eng::Input::injectKey(eng::Key::Up, false);
    click("Canvas/Car6/Buy6");
    EXPECT_EQ(shop().UnBuy6, 1);
    // 5000 less the price of 500: bought once, so the click under the ad was dropped, not delayed.
    EXPECT_EQ(shop().MainCoin, 4500);
}

// In the shipped driving scene only the victory panel's Next asks for an
// interstitial; the defeat panel's Restart never does.
TEST_F(AdsTest, OnlyTheVictoryPanelsNextCountsAsAnInterstitialRequest)
{
    struct Case {
        const char* panel;
        const char* button;
        int counted;
    };
    for (const Case c : {Case{"Canvas/VictoryPanel", "Canvas/VictoryPanel/Next", 1},
                         Case{"Canvas/DefeatPanel", "Canvas/DefeatPanel/Restart", 0}}) {
        SCOPED_TRACE(c.button);
        Preferences::deleteAll();
        // 5 is the highest target, so one request leaves the count at 1; reaching the target would
        // set it back to 0.
        Preferences::setInt("InterstitialTarget", 5);
        ASSERT_TRUE(engine->scenes().loadNow(2)) << ::testing::PrintToString(eng::Log::captured());
        frames(3);
        obj(c.panel).setActive(true);
        frames(2);
        click(c.button);
        EXPECT_EQ(Preferences::getInt("InterstitialCount"), c.counted);
    }
}
