/*
 * Exercises the simulated ad network without an engine: a test asks for loads and shows, advances
 * time through update, and compares the lines its listener wrote. The fixture owns the
 * configuration, the network, the listener and those lines. The network is built from the
 * configuration, so a test that changes config has to call remake afterwards. Events wait for an
 * update, which is why many tests run one of zero length before they look. Banners report a
 * finished load to their own handlers, but their errors go to the shared listener.
 */
#include "engine/ads/TestAdNetwork.h"

#include "engine/ads/AdListener.h"
#include "engine/ads/TestBannerAd.h"
#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/ui/UiDrawList.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

// The event lines show the first four characters of a placement id: 48d2 is the banner, 6572 the
// interstitial and c577 the rewarded one.
const std::string kApp = "c9533934-4856-48f7-8e35-f76cc53b756e";
const std::string kBanner = "48d2a59f-6766-4471-aaa2-a6a8ad292d52";
const std::string kInter = "6572fe80-cf40-4e11-8130-d1fd9c3c7415";
const std::string kReward = "c57788dd-4269-45c7-8908-4dcae116c866";

// A network with a 1 s load delay and a 5 s rewarded countdown, configured, and
// one listener that writes every event into `events` as a short line.
struct AdsFixture : ::testing::Test {
    // The lambda is called on the spot, so the configuration is complete before SetUp builds the
    // network from it. A fill rate of 1 lets loads succeed unless a test lowers it.
    eng::AdsConfig config = [] {
        eng::AdsConfig c = eng::AdsConfig::builtIn();
        c.loadDelaySeconds = 1.0f;
        c.fillRate = 1.0f;
        c.rewardedSeconds = 5.0f;
        return c;
    }();
    std::unique_ptr<eng::TestAdNetwork> net;
    std::shared_ptr<eng::AdListener> listener = std::make_shared<eng::AdListener>();
    std::vector<std::string> events;

    void SetUp() override { remake(); }
    // Starts from nothing: a new network, a new listener without the handlers a test may have
    // added, and an empty event list.
    void remake()
    {
        net = std::make_unique<eng::TestAdNetwork>(config);
        net->configure(kApp);
        listener = std::make_shared<eng::AdListener>();
        // The reason is cut at its first colon, so details after it do not matter to the tests.
        // Without a colon find gives npos and substr keeps the whole reason.
        listener->subscribeError([this](const eng::AdError& e) {
            events.push_back(fmt::format("error {} {}", e.placementId.substr(0, 4), e.reason.substr(0, e.reason.find(':'))));
        });
        listener->subscribeRewardedLoaded(
            [this](const std::string& id) { events.push_back("loaded " + id.substr(0, 4)); });
        listener->subscribeRewardedClosed([this](const eng::AdReward& r) {
            events.push_back(fmt::format("closed {} rewarded={}", r.placementId.substr(0, 4), int(r.rewarded)));
        });
        net->registerListener(listener);
        events.clear();
    }
    // Frames of 0.25 s (exact in binary, so delays land on a frame).
    void run(float seconds)
    {
        // run(0.75) makes three updates. A time that is not a multiple of 0.25 is rounded up:
        // run(0.3) makes two and advances 0.5 s.
        for (float t = 0.0f; t < seconds; t += 0.25f) net->update(0.25f);
    }
    // Hands over the lines and leaves the list empty, so the next check sees just what came after
    // this one.
    std::vector<std::string> take() { return std::exchange(events, {}); }
    // Expects both press and release to be claimed, so it can be used while a full-screen ad is
    // showing and not otherwise.
    void tap(glm::vec2 at)
    {
        EXPECT_TRUE(net->handlePointer(at, true));
        EXPECT_TRUE(net->handlePointer(at, false));
    }
    using Lines = std::vector<std::string>;
};

TEST_F(AdsFixture, RewardedLoadsAfterTheDelayWithOneEvent)
{
    net->prepareRewarded(kReward);
    net->prepareRewarded(kReward); // a second prepare while loading changes nothing
    run(0.75f);
    EXPECT_FALSE(net->isRewardedLoaded(kReward));
    EXPECT_TRUE(take().empty());
    run(0.25f);
    EXPECT_TRUE(net->isRewardedLoaded(kReward));
    EXPECT_EQ(take(), Lines{"loaded c577"});
    // Two more seconds would bring out a second event if the repeated prepare had started a load
    // of its own.
    run(2.0f);
    EXPECT_TRUE(take().empty());
}

TEST_F(AdsFixture, InterstitialLoadsWithoutAnEvent)
{
    net->prepareInterstitial(kInter);
    run(1.0f);
    // Polling is how a caller learns of a loaded interstitial, since the listener hears of
    // failures but not of the load.
    EXPECT_TRUE(net->isInterstitialLoaded(kInter));
    EXPECT_FALSE(net->isRewardedLoaded(kInter)); // kinds are apart
    EXPECT_TRUE(take().empty());
}

TEST_F(AdsFixture, NoFillReportsAnErrorForEveryKind)
{
    config.fillRate = 0.0f;
    // The running network was built with the old fill rate, so it has to be replaced.
    remake();
    auto banner = net->createBanner(kBanner, eng::BannerSize::Standard, eng::BannerPosition::Bottom);
    bool bannerLoaded = false;
    banner->subscribeLoaded([&](eng::BannerAd&) { bannerLoaded = true; });
    net->prepareInterstitial(kInter);
    net->prepareRewarded(kReward);
    banner->load();
    run(1.0f);
    // The errors follow the order of the load calls; the banner comes last although it was created
    // first.
    EXPECT_EQ(take(), (Lines{"error 6572 no fill", "error c577 no fill", "error 48d2 no fill"}));
    EXPECT_FALSE(net->isInterstitialLoaded(kInter));
    EXPECT_FALSE(net->isRewardedLoaded(kReward));
    EXPECT_FALSE(bannerLoaded);
    // A placement that did not fill may be prepared again.
    net->prepareRewarded(kReward);
    run(1.0f);
    EXPECT_EQ(take(), Lines{"error c577 no fill"});
}

TEST_F(AdsFixture, LoadsResolveInTheOrderAskedFor)
{
    net->prepareInterstitial(kInter);
    // The interstitial is due at 1 s. The two rewarded loads start at 0.5 s and are due at 1.5 s,
    // so the check at 1 s finds the first ready and the others pending.
    run(0.5f);
    net->prepareRewarded(kReward);
    const std::string other = "00000000-0000-4000-8000-000000000001";
    net->prepareRewarded(other);
    run(0.5f);
    EXPECT_TRUE(net->isInterstitialLoaded(kInter));
    EXPECT_FALSE(net->isRewardedLoaded(kReward));
    run(0.5f);
    // Both loads fall due in the same update and still report in the order they were asked for.
    EXPECT_EQ(take(), (Lines{"loaded c577", "loaded 0000"}));
}

TEST_F(AdsFixture, ShowingWhatIsNotLoadedReportsAnErrorInTheNextPass)
{
    net->showInterstitial(kInter);
    net->showRewarded(kReward);
    EXPECT_TRUE(take().empty()); // queued, not delivered from inside the call
    EXPECT_FALSE(net->isShowingFullScreen());
    net->update(0.0f);
    EXPECT_EQ(take(), (Lines{"error 6572 not loaded", "error c577 not loaded"}));
    // A load in progress gives a different reason from no load at all. The zero-length update
    // delivers the error without using up any of the 1 s delay.
    net->prepareRewarded(kReward);
    net->showRewarded(kReward);
    net->update(0.0f);
    EXPECT_EQ(take(), Lines{"error c577 not loaded yet"});
}

TEST_F(AdsFixture, InterstitialShowsUntilItsCloseControlIsTapped)
{
    net->prepareInterstitial(kInter);
    run(1.0f);
    net->showInterstitial(kInter);
    EXPECT_TRUE(net->isShowingFullScreen());
    EXPECT_FALSE(net->isInterstitialLoaded(kInter)); // shown once
    run(30.0f);
    EXPECT_TRUE(net->isShowingFullScreen()); // no countdown: it waits for the viewer

    tap({640.0f, 360.0f}); // the card takes the tap but stays
    EXPECT_TRUE(net->isShowingFullScreen());
    // A press that starts off the control and ends on it does not close.
    EXPECT_TRUE(net->handlePointer({640.0f, 360.0f}, true));
    EXPECT_TRUE(net->handlePointer(net->closeControlCenter(), false));
    EXPECT_TRUE(net->isShowingFullScreen());
    // Press and release both land on the control, which is what it takes to close the ad.
    tap(net->closeControlCenter());
    EXPECT_FALSE(net->isShowingFullScreen());
    EXPECT_FALSE(net->handlePointer({640.0f, 360.0f}, true)); // the game's widgets get pointers again
    run(1.0f);
    EXPECT_TRUE(take().empty()); // an interstitial raises no event of its own
}

TEST_F(AdsFixture, RewardedRunToItsEndEarnsTheReward)
{
    net->prepareRewarded(kReward);
    run(1.0f);
    // Drops the loaded line, so that later checks see events of the showing alone.
    take();
    net->showRewarded(kReward);
    // Nineteen frames use 4.75 of the 5 s and leave 0.25; one more frame must end the ad, with no
    // tap, and deliver the event in that same update.
    run(4.75f);
    EXPECT_TRUE(net->isShowingFullScreen());
    EXPECT_FLOAT_EQ(net->rewardedSecondsLeft(), 0.25f);
    EXPECT_TRUE(take().empty());
    run(0.25f);
    EXPECT_FALSE(net->isShowingFullScreen());
    EXPECT_EQ(take(), Lines{"closed c577 rewarded=1"});
}

TEST_F(AdsFixture, RewardedClosedEarlyEarnsNothing)
{
    struct Case {
        const char* how;
        // A plain function pointer is enough because the lambdas capture nothing; they get the
        // fixture as an argument.
        void (*close)(AdsFixture&);
    };
    const Case cases[] = {
        {"close control", [](AdsFixture& f) { f.tap(f.net->closeControlCenter()); }},
        {"runner close", [](AdsFixture& f) { EXPECT_TRUE(f.net->closeShowingAd()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each way of closing gets a fresh network, so no ad or countdown is left from the case
        // before.
        remake();
        net->prepareRewarded(kReward);
        run(1.0f);
        net->showRewarded(kReward);
        run(2.0f);
        take();
        c.close(*this);
        EXPECT_FALSE(net->isShowingFullScreen());
        net->update(0.0f);
        EXPECT_EQ(take(), Lines{"closed c577 rewarded=0"});
        // The countdown had 3 s left when the ad was closed. Running 10 s shows that it was
        // cancelled and that no second event with a reward follows.
        run(10.0f);
        EXPECT_TRUE(take().empty());
    }
}

TEST_F(AdsFixture, RunnerCompleteEndsTheShowingAd)
{
    // With no ad showing, both calls return false and change nothing.
    EXPECT_FALSE(net->completeShowingAd());
    EXPECT_FALSE(net->closeShowingAd());
    net->prepareRewarded(kReward);
    net->prepareInterstitial(kInter);
    run(1.0f);
    take();
    net->showRewarded(kReward);
    EXPECT_TRUE(net->completeShowingAd());
    // No update has run since the rewarded ad was completed, so the screen must be free at once,
    // even though the closed event is still queued.
    net->showInterstitial(kInter);
    EXPECT_TRUE(net->completeShowingAd());
    EXPECT_FALSE(net->isShowingFullScreen());
    net->update(0.0f);
    // Completing skips the countdown and still earns the reward; the interstitial adds no line.
    EXPECT_EQ(take(), Lines{"closed c577 rewarded=1"});
}

TEST_F(AdsFixture, OneFullScreenAdAtATime)
{
    net->prepareRewarded(kReward);
    net->prepareInterstitial(kInter);
    run(1.0f);
    take();
    net->showRewarded(kReward);
    net->showInterstitial(kInter);
    net->update(0.0f);
    // The reason holds a semicolon but no colon, so the fixture keeps it whole.
    EXPECT_EQ(take(), Lines{"error 6572 another full-screen ad is showing; show this one after it has closed"});
    EXPECT_TRUE(net->isInterstitialLoaded(kInter)); // still there for later
}

TEST_F(AdsFixture, NothingWorksBeforeConfigure)
{
    // SetUp has already configured its network, so this test needs a new one, and the listener
    // must be registered with it again.
    net = std::make_unique<eng::TestAdNetwork>(config);
    net->registerListener(listener);
    eng::Log::startCapture();
    // A malformed application id is reported in the log, not as an event, and leaves the network
    // unconfigured, as the errors below show.
    net->configure("not-a-uuid");
    EXPECT_TRUE(eng::Log::capturedContains("is not a 36-character UUID"));
    eng::Log::stopCapture();
    net->prepareRewarded(kReward);
    net->prepareInterstitial("short");
    net->update(0.0f);
    // The malformed placement gets the same reason as the good one, so the configured state is
    // checked before the form of the id.
    EXPECT_EQ(take(), (Lines{"error c577 the SDK is not configured; call configure with the application id first",
                             "error shor the SDK is not configured; call configure with the application id first"}));
    net->configure(kApp);
    // Once the network is configured, the same id is refused for its form.
    net->prepareInterstitial("short");
    net->update(0.0f);
    EXPECT_EQ(take(), Lines{"error shor the placement id is not a 36-character UUID; use the ids in assets/ads.json"});
}

TEST_F(AdsFixture, BannerLoadsShowsHidesAndDraws)
{
    for (auto pos : {eng::BannerPosition::Top, eng::BannerPosition::Bottom}) {
        SCOPED_TRACE(int(pos));
        net->setScreenSize({1280.0f, 720.0f});
        auto banner = net->createBanner(kBanner, eng::BannerSize::Standard, pos);
        int loaded = 0;
        // The handler gets the banner that loaded and may call show on it from inside the event.
        banner->subscribeLoaded([&](eng::BannerAd& caller) {
            EXPECT_EQ(&caller, banner.get());
            ++loaded;
            caller.show();
        });
        banner->load();
        eng::UiDrawList list;
        run(0.75f);
        net->draw(list);
        EXPECT_TRUE(list.items.empty());
        run(0.25f);
        EXPECT_EQ(loaded, 1);
        net->draw(list);
        ASSERT_FALSE(list.items.empty());
        // Standard banner: 320 x 50 units, 2 pixels a unit on a 720-pixel-high screen.
        EXPECT_FLOAT_EQ(list.items[0].size.y, 100.0f);
        // A height of 50 units at 2 pixels each is 100 pixels, so the centre is 50 from the edge.
        // y grows upward: 720 - 50 = 670 at the top, 50 at the bottom.
        EXPECT_FLOAT_EQ(list.items[0].center.y, pos == eng::BannerPosition::Top ? 670.0f : 50.0f);
        bool marked = false;
        for (const auto& item : list.items) marked = marked || item.text.find("TEST AD") != std::string::npos;
        EXPECT_TRUE(marked);
        banner->hide();
        list.clear();
        net->draw(list);
        EXPECT_TRUE(list.items.empty());
        // Shown again first, so that destroy has to take a visible banner off the screen.
        banner->show();
        banner->destroy();
        net->draw(list);
        EXPECT_TRUE(list.items.empty());
    }
    EXPECT_TRUE(take().empty());
}

TEST_F(AdsFixture, DroppedBannersAndListenersHearNothing)
{
    int bannerEvents = 0;
    {
        // The banner goes out of scope with its load pending; its handler must not run when the
        // delay ends.
        auto banner = net->createBanner(kBanner, eng::BannerSize::Large, eng::BannerPosition::Top);
        banner->subscribeLoaded([&](eng::BannerAd&) { ++bannerEvents; });
        banner->load();
    } // dropped while loading
    auto destroyed = net->createBanner(kBanner, eng::BannerSize::Standard, eng::BannerPosition::Top);
    destroyed->subscribeLoaded([&](eng::BannerAd&) { ++bannerEvents; });
    destroyed->load();
    net->prepareRewarded(kReward);
    run(0.5f);
    // Half of the 1 s delay has passed, so this load is cancelled midway.
    destroyed->destroy();
    // The test gives up its listener. The rewarded load still falls due, so an event would arrive
    // here if the network kept the listener alive.
    listener.reset();
    run(1.0f);
    EXPECT_EQ(bannerEvents, 0);
    EXPECT_TRUE(take().empty());
}

// The game may keep a banner past the network that made it (the SDK goes down
// first at quit). Its calls then reach no network: no event, nothing drawn by
// a network made later, and destroy() (again from the destructor) is harmless.
TEST_F(AdsFixture, ABannerThatOutlivesItsNetworkHearsNothingAndDrawsNowhere)
{
    net->setScreenSize({1280.0f, 720.0f});
    std::unique_ptr<eng::BannerAd> banner = net->createBanner(kBanner, eng::BannerSize::Standard, eng::BannerPosition::Top);
    // A reference into the banner itself, so the last checks on it must come before
    // banner.reset().
    const auto& state = dynamic_cast<eng::TestBannerAd&>(*banner).state();
    int loaded = 0;
    banner->subscribeLoaded([&](eng::BannerAd&) { ++loaded; });
    banner->load();
    banner->show();
    run(1.0f);
    ASSERT_EQ(loaded, 1);  // a live banner with an ad on screen

    // From here on the banner has no network behind it, and its calls must do nothing instead of
    // reaching a destroyed object.
    net.reset();
    banner->load();
    banner->hide();
    banner->show();
    remake();  // a new network knows nothing of the old banner
    net->setScreenSize({1280.0f, 720.0f});
    run(2.0f);
    eng::UiDrawList list;
    net->draw(list);
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(take().empty());

    banner->destroy();
    EXPECT_TRUE(state.destroyed);
    EXPECT_FALSE(state.visible);
    EXPECT_EQ(state.owner, nullptr);
    EXPECT_TRUE(state.loadedHandlers.empty());
    // After destroy, neither a new handler nor a show may bring the state back.
    banner->subscribeLoaded([&](eng::BannerAd&) { ++loaded; });
    banner->show();
    EXPECT_TRUE(state.loadedHandlers.empty());
    EXPECT_FALSE(state.visible);
    banner.reset();  // the destructor destroys once more
}

TEST_F(AdsFixture, AFaultingHandlerIsLoggedAndTheOthersStillRun)
{
    // The fixture's own handler was subscribed first and writes its line. This one throws second,
    // and the third shows that delivery goes on after the fault.
    listener->subscribeRewardedLoaded([](const std::string&) { throw eng::Fault("reference 'Error' is not wired"); });
    listener->subscribeRewardedLoaded([this](const std::string&) { events.push_back("after"); });
    net->prepareRewarded(kReward);
    eng::Log::startCapture();
    run(1.0f);
    const auto lines = eng::Log::stopCapture();
    EXPECT_EQ(take(), (Lines{"loaded c577", "after"}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Fault in ads rewarded-loaded event: reference 'Error' is not wired"), std::string::npos)
        << lines[0];
}

TEST_F(AdsFixture, EventsCausedByHandlersWaitForTheNextPass)
{
    // The handler shows an ad from inside a delivery. The showing before used up the loaded ad, so
    // this request fails and queues an error.
    listener->subscribeRewardedClosed([this](const eng::AdReward&) { net->showRewarded(kReward); });
    net->prepareRewarded(kReward);
    run(1.0f);
    take();
    net->showRewarded(kReward);
    net->closeShowingAd();
    // This update delivers the closed event; the error caused by its handler has to wait for the
    // next update, so a handler cannot prolong the pass it runs in.
    net->update(0.0f);
    EXPECT_EQ(take(), Lines{"closed c577 rewarded=0"});
    net->update(0.0f);
    EXPECT_EQ(take(), Lines{"error c577 not loaded"});
}

TEST_F(AdsFixture, FillDrawsRepeatForASeed)
{
    config.fillRate = 0.5f;
    // Without a delay a single zero-length update settles a load, so each turn of the loop gives
    // one fill result.
    config.loadDelaySeconds = 0.0f;
    auto pattern = [&] {
        remake();
        std::string fills;
        for (int i = 0; i < 40; ++i) {
            net->prepareInterstitial(kInter);
            net->update(0.0f);
            fills += net->isInterstitialLoaded(kInter) ? '1' : '0';
            if (net->isInterstitialLoaded(kInter)) {
                // Showing and closing uses up the loaded ad, so the next turn starts with an empty
                // placement and has to load anew.
                net->showInterstitial(kInter);
                net->closeShowingAd();
            }
        }
        return fills;
    };
    const std::string first = pattern();
    // remake restarts the draws from the seed in config, so the same 40 results must come again.
    EXPECT_EQ(pattern(), first);
    // Both outcomes have to occur, or a constant answer would pass as repeatable.
    EXPECT_NE(first.find('0'), std::string::npos);
    EXPECT_NE(first.find('1'), std::string::npos);
    // A different seed must change at least one of the 40 results.
    config.seed = 99;
    EXPECT_NE(pattern(), first);
}

TEST_F(AdsFixture, FullScreenCardIsMarkedAndCountsDown)
{
    net->prepareRewarded(kReward);
    run(1.0f);
    net->showRewarded(kReward);
    run(1.5f);
    eng::UiDrawList list;
    // No screen size was set in this test, so the 1280 by 720 checked below is what a new network
    // starts with.
    net->draw(list);
    std::vector<std::string> texts;
    for (const auto& item : list.items)
        if (item.kind == eng::UiDrawItem::Kind::Text) texts.push_back(item.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "TEST AD"), texts.end());
    // 5 - 1.5 leaves 3.5 s, which the card rounds up to 4.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Reward in 4 s"), texts.end());
    // The first item covers the whole screen, so nothing of the game shows through to be tapped.
    EXPECT_EQ(list.items.front().size, glm::vec2(1280.0f, 720.0f));
}

} // namespace
