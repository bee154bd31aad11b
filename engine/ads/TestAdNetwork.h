#pragma once
// The network the build ships: no servers, deterministic for its seed. Every
// load (prepare, banner load) resolves after AdsConfig::loadDelaySeconds of
// update() time, filling with probability fillRate; a no-fill, a show of a
// placement that is not loaded, or any call before configure() raises the
// error event. Banners draw as a marked test bar; an interstitial shows a
// full-screen test card with a close control; a rewarded ad shows a card with
// a countdown and reports rewarded = true when it runs out (closing itself),
// false when closed before.
//
// Order within one update(): the showing rewarded ad's countdown; then the
// interstitial and rewarded loads in the order they were asked for; then the
// banners' loads in the order the banners were made; then every event queued
// since the last pass is delivered, oldest first. Events that handlers cause
// wait for the next pass. A banner's configuration and placement id are
// checked when its load resolves.
#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdsConfig.h"
#include "engine/ads/TestBannerAd.h"

#include <deque>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace eng {

class TestAdNetwork : public AdNetwork {
public:
    explicit TestAdNetwork(AdsConfig config = AdsConfig::builtIn());

    void configure(const std::string& applicationId) override;
    std::unique_ptr<BannerAd> createBanner(const std::string& placementId, BannerSize size,
                                           BannerPosition position) override;
    void prepareInterstitial(const std::string& placementId) override;
    bool isInterstitialLoaded(const std::string& placementId) const override;
    void showInterstitial(const std::string& placementId) override;
    void prepareRewarded(const std::string& placementId) override;
    bool isRewardedLoaded(const std::string& placementId) const override;
    void showRewarded(const std::string& placementId) override;
    void registerListener(const std::shared_ptr<AdListener>& listener) override;
    void update(float seconds) override;

    bool isShowingFullScreen() const override { return showing_.has_value(); }
    bool handlePointer(glm::vec2 pixel, bool down) override;
    void setScreenSize(glm::vec2 pixels) override;
    void draw(UiDrawList& out) const override;
    bool closeShowingAd() override;
    bool completeShowingAd() override;

    const AdsConfig& config() const { return config_; }
    bool isConfigured() const { return configured_; }
    // Where the close control of the showing card is, in pixels (y up).
    glm::vec2 closeControlCenter() const;
    // Seconds left on the showing rewarded ad's countdown; 0 when none shows.
    float rewardedSecondsLeft() const;
    std::size_t pendingEvents() const { return queue_.size(); }

private:
    enum class Kind { Interstitial, Rewarded };
    struct Placement {
        enum class State { Idle, Loading, Loaded } state = State::Idle;
        float secondsLeft = 0.0f;
        std::uint64_t order = 0; // when the current load was asked for
    };
    struct Showing {
        Kind kind;
        std::string placementId;
        float secondsLeft = 0.0f; // rewarded countdown
        bool closePressed = false;
    };
    struct Event {
        enum class Type { BannerLoaded, Error, RewardedLoaded, RewardedClosed } type;
        std::string placementId;
        std::string reason;
        bool rewarded = false;
        std::weak_ptr<TestBannerAd::State> banner;
    };

    std::map<std::string, Placement>& placements(Kind kind);
    const std::map<std::string, Placement>& placements(Kind kind) const;
    bool usable(const std::string& placementId);
    void prepare(Kind kind, const std::string& placementId);
    void show(Kind kind, const std::string& placementId);
    void close(bool rewarded);
    bool fills();
    void error(const std::string& placementId, std::string reason);
    void deliver(const Event& e);
    // Layout of the card in pixels: x0, y0, x1, y1 of the close control.
    glm::vec4 closeRect() const;
    float dp() const;

    AdsConfig config_;
    bool configured_ = false;
    std::map<std::string, Placement> interstitials_;
    std::map<std::string, Placement> rewarded_;
    std::vector<std::weak_ptr<TestBannerAd::State>> banners_;
    std::vector<std::weak_ptr<AdListener>> listeners_;
    std::optional<Showing> showing_;
    std::deque<Event> queue_;
    std::mt19937 rng_;
    std::uint64_t nextOrder_ = 0;
    glm::vec2 screen_{1280.0f, 720.0f};
};

} // namespace eng
