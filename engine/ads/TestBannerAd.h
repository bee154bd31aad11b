#pragma once
// A banner of the built-in test network. Its state is shared with the network,
// which holds it weakly: the banner may outlive the network (its operations
// then do nothing) and the network never touches a banner the game dropped.
#include "engine/ads/AdTypes.h"
#include "engine/ads/BannerAd.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class TestBannerAd : public BannerAd {
public:
    struct State {
        std::string placementId;
        BannerSize size = BannerSize::Standard;
        BannerPosition position = BannerPosition::Bottom;
        enum class Load { Idle, Loading, Loaded } load = Load::Idle;
        float secondsLeft = 0.0f; // while Loading
        float loadDelay = 0.0f;   // copied from the network at creation
        bool hasAd = false;       // filled at least once: drawn when visible
        bool visible = false;
        bool destroyed = false;
        std::vector<LoadedHandler> loadedHandlers;
        BannerAd* owner = nullptr; // the caller passed to the handlers; null once destroyed
    };

    explicit TestBannerAd(std::shared_ptr<State> state);
    ~TestBannerAd() override;
    // The state points back at this object: not copyable or movable.
    TestBannerAd(const TestBannerAd&) = delete;
    TestBannerAd& operator=(const TestBannerAd&) = delete;

    void subscribeLoaded(LoadedHandler handler) override;
    void load() override;
    void show() override;
    void hide() override;
    void destroy() override;

    const State& state() const { return *state_; }

private:
    std::shared_ptr<State> state_;
};

} // namespace eng
