/*
 * Loads a rewarded ad at creation and pays coins when the SDK reports a close with the reward
 * earned. Ads only starts the showing; the outcome comes back later through the listener, whose
 * close handler leads to pay, which credits the garage's balance and the store together.
 */
#include "game/ads/AdsReward.h"

#include "engine/ads/AdsSdk.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "game/Coins.h"
#include "game/PrefKeys.h"
#include "game/garage/BuySystem.h"

using namespace eng;

AdsReward::AdsReward()
{
    const AdsConfig& ids = Engine::current().module<AdsSdk>().config();
    AppID = ids.applicationId;
    rewardID = ids.rewardedPlacement;
}

AdsReward::~AdsReward() = default;

void AdsReward::describe(ClassRegistry& r)
{
    r.add<AdsReward>("AdsReward")
        .field("Error", &AdsReward::Error)
        .field("BuySystem", &AdsReward::BuySystem)
        .op("Ads", &AdsReward::Ads);
}

void AdsReward::onCreate()
{
    AdsSdk& sdk = Engine::current().module<AdsSdk>();
    sdk.configure(AppID);
    sdk.prepareRewarded(rewardID);
    listener = std::make_shared<AdListener>();
    listener->subscribeError([this](const AdError& e) { OnError(e); });
    listener->subscribeRewardedLoaded([this](const std::string& id) { OnRewardLoad(id); });
    listener->subscribeRewardedClosed([this](const AdReward& r) { OnRewardClose(r); });
    sdk.registerListener(listener);
}

void AdsReward::Ads()
{
    AdsSdk& sdk = Engine::current().module<AdsSdk>();
    if (sdk.isRewardedLoaded(rewardID)) sdk.showRewarded(rewardID);
}

void AdsReward::GetRewardAmount(const std::string&) { pay(); }

void AdsReward::OnRewardLoad(const std::string&) {}

void AdsReward::OnRewardClose(const AdReward& reward)
{
    // A close without the reward earned pays nothing.
    if (reward.rewarded) pay();
}

void AdsReward::OnError(const AdError& args)
{
    Log::line("placment  : " + args.placementId + "Error : " + args.reason);
    Error->setActive(true);
}

void AdsReward::pay()
{
    ::BuySystem& garage = *BuySystem;
    // The garage's live balance has to change along with the store: BuySystem stores its own
    // MainCoin at the next purchase, which would wipe out a reward added to the store alone. A
    // balance of 1200 becomes 1250 in both.
    garage.MainCoin = addCoins(garage.MainCoin, kRewardCoins);
    Preferences::setInt(prefkeys::kCoin, garage.MainCoin);
    // Earned by watching: it must survive a crash or a kill, not only an orderly quit.
    Preferences::save();
}
