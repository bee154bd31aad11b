#pragma once
// A standard banner: at the top in the garage (scene 1), at the bottom in every
// other scene. The first banner of the process configures the SDK. The banner
// belongs to this component: shown once loaded, hidden and destroyed with it.
#include "engine/core/Behaviour.h"
#include "engine/core/NotCopied.h"

#include <memory>
#include <string>

namespace eng {
class BannerAd;
class ClassRegistry;
} // namespace eng

class AdsBanner : public eng::Behaviour {
public:
    // The ids come from the ads configuration (assets/ads.json).
    AdsBanner();
    AdsBanner(const AdsBanner& other) = default;
    ~AdsBanner() override;

    static void describe(eng::ClassRegistry& registry);

protected:
    void onStart() override;
    void onDestroy() override;

private:
    friend struct AdsBannerProbe;  // tests reset the process-wide flag
    void OnBannerAdLoaded(eng::BannerAd& caller);

    std::string AppID;
    std::string AdsID;
    // A copy makes its own banner on its own first frame.
    eng::NotCopied<std::unique_ptr<eng::BannerAd>> bannerAd;
    // The SDK has been configured by a banner in this process.
    static inline bool isConfigured = false;
};
