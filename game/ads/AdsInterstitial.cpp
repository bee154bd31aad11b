/*
 * Counts requests for an interstitial in the preferences store and tries to show one when the
 * count reaches a drawn target. onCreate makes sure a target exists and starts loading an ad;
 * ShowAd then does the counting, and resets both values when a request falls due.
 */
#include "game/ads/AdsInterstitial.h"

#include "engine/ads/AdsSdk.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"
#include "game/PrefKeys.h"

#include <cstdint>
#include <limits>

using namespace eng;

AdsInterstitial::AdsInterstitial()
{
    const AdsConfig& ids = Engine::current().module<AdsSdk>().config();
    App_ID = ids.applicationId;
    Ads_ID = ids.interstitialPlacement;
}

AdsInterstitial::~AdsInterstitial() = default;

void AdsInterstitial::describe(ClassRegistry& r)
{
    r.add<AdsInterstitial>("AdsInterstitial").op("ShowAd", &AdsInterstitial::ShowAd);
}

int AdsInterstitial::drawTarget() { return Random::range(3, 6); }

void AdsInterstitial::onCreate()
{
    // Drawn only when missing, so reloading the scene keeps the pace already under way.
    if (!Preferences::hasKey(prefkeys::kInterstitialTarget)) Preferences::setInt(prefkeys::kInterstitialTarget, drawTarget());
    AdsSdk& sdk = Engine::current().module<AdsSdk>();
    sdk.configure(App_ID);
    listener = std::make_shared<AdListener>();
    sdk.registerListener(listener);
    sdk.prepareInterstitial(Ads_ID);
}

void AdsInterstitial::ShowAd()
{
    const std::int32_t count = Preferences::getInt(prefkeys::kInterstitialCount, 0);
    const std::int32_t target =
        Preferences::hasKey(prefkeys::kInterstitialTarget) ? Preferences::getInt(prefkeys::kInterstitialTarget) : drawTarget();
    // The count never passes the target by more than one, so +1 cannot overflow
    // unless the store was edited; stop at the top then.
    const std::int32_t requests = count == std::numeric_limits<std::int32_t>::max() ? count : count + 1;
    Preferences::setInt(prefkeys::kInterstitialCount, requests);
    // With a target of 3, requests 1 and 2 are stored and end here; the third finds 3 < 3 false
    // and goes on.
    if (requests < target) {
        Preferences::save();
        return;
    }
    // Both values reset before the loaded check, so a due request is spent even with no ad ready:
    // the next try comes after another full target.
    Preferences::setInt(prefkeys::kInterstitialCount, 0);
    Preferences::setInt(prefkeys::kInterstitialTarget, drawTarget());
    Preferences::save();

    AdsSdk& sdk = Engine::current().module<AdsSdk>();
    if (sdk.isInterstitialLoaded(Ads_ID)) {
        sdk.showInterstitial(Ads_ID);
    } else {
        Log::line("Interstitial Ad Not Loaded");
        sdk.prepareInterstitial(Ads_ID);
    }
}
