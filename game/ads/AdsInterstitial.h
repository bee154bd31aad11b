#pragma once
// Paces interstitial ads: each ShowAd is one request, and only every third to
// fifth request (drawn at random) tries to show one. The count and the current
// target live in the store ("InterstitialCount", "InterstitialTarget") across
// scene loads and runs.
#include "engine/core/Behaviour.h"
#include "engine/core/NotCopied.h"

#include <memory>
#include <string>

namespace eng {
class AdListener;
class ClassRegistry;
} // namespace eng

class AdsInterstitial : public eng::Behaviour {
public:
    // The ids come from the ads configuration (assets/ads.json).
    AdsInterstitial();
    AdsInterstitial(const AdsInterstitial& other) = default;
    ~AdsInterstitial() override;

    // One request; the scene binds it to the screens that ask for an interstitial.
    void ShowAd();

    static void describe(eng::ClassRegistry& registry);

protected:
    void onCreate() override;

private:
    static int drawTarget();  // 3, 4 or 5

    std::string App_ID;
    std::string Ads_ID;
    // Registered with no handlers; a copy registers its own when it is created.
    eng::NotCopied<std::shared_ptr<eng::AdListener>> listener;
};
