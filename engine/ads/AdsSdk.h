#pragma once
// The advertising SDK as an engine module: Engine::current().module<AdsSdk>().
// It owns the network (the built-in test network unless the app sets another)
// and runs the network's per-frame pass in afterUpdate, after the per-frame
// calls, where every queued event is delivered on the main thread.
//
// The app's part (see AdNetwork for details):
//   - widget routing offers each pointer down/up to handlePointer() first and
//     drops it when that returns true; while isShowingFullScreen() the game's
//     widgets get nothing;
//   - the renderer appends draw() after the game's UI, with setScreenSize() kept current;
//   - the headless runner's verbs "ad close" and "ad complete" call
//     closeShowingAd() and completeShowingAd();
//   - command-line overrides go through AdsConfig::applyOption() and setConfig().
#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdsConfig.h"
#include "engine/core/Module.h"
#include "engine/ui/UiDrawList.h"

#include <memory>

namespace eng {

class AdsSdk : public Module {
public:
    // Reads <data dir>/ads.json when the engine has a data folder that holds
    // one (a bad file is logged and the built-in values are used).
    AdsSdk();
    ~AdsSdk() override;

    const AdsConfig& config() const { return config_; }
    // A new test network with `config`; banners made before keep working on their own but no longer load or draw.
    void setConfig(AdsConfig config);
    void setNetwork(std::unique_ptr<AdNetwork> network);
    AdNetwork& network() { return *network_; }

    // The SDK operations.
    void configure(const std::string& applicationId) { network_->configure(applicationId); }
    std::unique_ptr<BannerAd> createBanner(const std::string& placementId, BannerSize size, BannerPosition position)
    {
        return network_->createBanner(placementId, size, position);
    }
    void prepareInterstitial(const std::string& id) { network_->prepareInterstitial(id); }
    bool isInterstitialLoaded(const std::string& id) const { return network_->isInterstitialLoaded(id); }
    void showInterstitial(const std::string& id) { network_->showInterstitial(id); }
    void prepareRewarded(const std::string& id) { network_->prepareRewarded(id); }
    bool isRewardedLoaded(const std::string& id) const { return network_->isRewardedLoaded(id); }
    void showRewarded(const std::string& id) { network_->showRewarded(id); }
    void registerListener(const std::shared_ptr<AdListener>& listener) { network_->registerListener(listener); }

    // The app's hooks.
    bool isShowingFullScreen() const { return network_->isShowingFullScreen(); }
    bool handlePointer(glm::vec2 pixel, bool down) { return network_->handlePointer(pixel, down); }
    void setScreenSize(glm::vec2 pixels)
    {
        screen_ = pixels;
        network_->setScreenSize(pixels);
    }
    void draw(UiDrawList& out) const { network_->draw(out); }
    // This frame's test-ad list, rebuilt at each call: hand it to the renderer
    // as a screen source added after the widgets' so it draws on top.
    const UiDrawList& screenList();
    bool closeShowingAd() { return network_->closeShowingAd(); }
    bool completeShowingAd() { return network_->completeShowingAd(); }

    // The per-frame pass, with the frame's unscaled time.
    void afterUpdate() override;

private:
    AdsConfig config_;
    std::unique_ptr<AdNetwork> network_;
    glm::vec2 screen_{1280.0f, 720.0f};
    UiDrawList screenList_;
};

} // namespace eng
