#pragma once
// A banner the game created and owns. Destroying the object destroys the
// banner; after destroy() every operation does nothing.
#include <functional>

namespace eng {

class BannerAd {
public:
    using LoadedHandler = std::function<void(BannerAd& caller)>;

    virtual ~BannerAd() = default;

    // The loaded event, delivered in the SDK's per-frame pass after load()
    // has filled; a failed load raises the error event of the listeners instead.
    virtual void subscribeLoaded(LoadedHandler handler) = 0;
    virtual void load() = 0;
    // Shown banners draw once they have an ad; hide() keeps the ad for a later show().
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

} // namespace eng
