#pragma once
// The advertising SDK as the game uses it: configure with an application id;
// banners by placement id; interstitial and rewarded placements with prepare,
// is-loaded and show; listeners for the error, rewarded-loaded and
// rewarded-closed events. Events are queued and delivered by update(), the
// SDK's per-frame pass, never from inside an operation. Ids are 36-character
// UUID texts (8-4-4-4-12 hex digits).
#include "engine/ads/AdListener.h"
#include "engine/ads/AdTypes.h"
#include "engine/ads/BannerAd.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace eng {

struct UiDrawList;

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void configure(const std::string& applicationId) = 0;

    virtual std::unique_ptr<BannerAd> createBanner(const std::string& placementId, BannerSize size,
                                                   BannerPosition position) = 0;

    virtual void prepareInterstitial(const std::string& placementId) = 0;
    virtual bool isInterstitialLoaded(const std::string& placementId) const = 0;
    virtual void showInterstitial(const std::string& placementId) = 0;

    virtual void prepareRewarded(const std::string& placementId) = 0;
    virtual bool isRewardedLoaded(const std::string& placementId) const = 0;
    virtual void showRewarded(const std::string& placementId) = 0;

    // Held weakly; see AdListener.
    virtual void registerListener(const std::shared_ptr<AdListener>& listener) = 0;

    // The per-frame pass: `seconds` is the frame's unscaled length (ads load and
    // count down while the game is paused too). Delivers the queued events.
    virtual void update(float seconds) = 0;

    // Screen integration, in window pixels with y up and the origin bottom-left.
    // While a full-screen ad shows, the game's widgets get no pointer events.
    virtual bool isShowingFullScreen() const = 0;
    // Offered every pointer down and up before the widgets; true means the SDK
    // took it and the widgets must not see it.
    virtual bool handlePointer(glm::vec2 pixel, bool down) = 0;
    virtual void setScreenSize(glm::vec2 pixels) = 0;
    // Appends what the SDK shows (banners, full-screen cards) to `out`, on top of the game's UI.
    virtual void draw(UiDrawList& out) const = 0;

    // Automation (headless runner): close the showing full-screen ad as the
    // viewer would, or let it run to its end (a rewarded ad then earns its
    // reward). False when no full-screen ad shows.
    virtual bool closeShowingAd() = 0;
    virtual bool completeShowingAd() = 0;
};

} // namespace eng
