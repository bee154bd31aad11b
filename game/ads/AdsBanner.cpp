/*
 * Copies the app and placement ids from the ads configuration, then on its first frame creates a
 * banner and starts loading it. Showing is left to the loaded callback, and onDestroy takes the
 * banner down.
 */
#include "game/ads/AdsBanner.h"

#include "engine/ads/AdsSdk.h"
#include "engine/ads/BannerAd.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "game/SceneIndex.h"

using namespace eng;

AdsBanner::AdsBanner()
{
    const AdsConfig& ids = Engine::current().module<AdsSdk>().config();
    AppID = ids.applicationId;
    AdsID = ids.bannerPlacement;
}

AdsBanner::~AdsBanner() = default;

void AdsBanner::describe(ClassRegistry& r) { r.add<AdsBanner>("AdsBanner"); }

void AdsBanner::onStart()
{
    AdsSdk& sdk = Engine::current().module<AdsSdk>();
    if (!isConfigured) {
        sdk.configure(AppID);
        isConfigured = true;
    }
    const BannerPosition where =
        Scenes::activeIndex() == sceneindex::kGarage ? BannerPosition::Top : BannerPosition::Bottom;
    bannerAd = sdk.createBanner(AdsID, BannerSize::Standard, where);
    // The banner is ours and dies with us, so the handler never outlives this.
    bannerAd->subscribeLoaded([this](BannerAd& caller) { OnBannerAdLoaded(caller); });
    // Loading starts after the handler is subscribed, so even an ad that is ready at once gets
    // shown.
    bannerAd->load();
}

void AdsBanner::OnBannerAdLoaded(BannerAd&) { bannerAd->show(); }

void AdsBanner::onDestroy()
{
    // Null when the object is destroyed before its first frame, as onStart made no banner.
    if (!bannerAd) return;
    bannerAd->hide();
    bannerAd->destroy();
    bannerAd.reset();
}
