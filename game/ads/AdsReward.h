#pragma once
// The rewarded ad: Ads shows it when one is loaded. A close with the reward
// earned adds 50 to the garage's live balance, stores it and saves. Every SDK error reaching this listener is
// logged and raises the Error panel.
#include "engine/core/Behaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace eng {
class AdListener;
class ClassRegistry;
class SceneObject;
struct AdError;
struct AdReward;
} // namespace eng
class BuySystem;

class AdsReward : public eng::Behaviour {
public:
    static constexpr int kRewardCoins = 50;

    eng::Ref<eng::SceneObject> Error;  // the error panel
    eng::Ref<::BuySystem> BuySystem;   // whose MainCoin receives the reward

    // The ids come from the ads configuration (assets/ads.json).
    AdsReward();
    AdsReward(const AdsReward& other) = default;
    ~AdsReward() override;

    // Bound to a widget: shows the rewarded ad if one is loaded, else does nothing.
    void Ads();
    // Pays the reward without condition; `id` is ignored. No code calls it.
    void GetRewardAmount(const std::string& id);

    static void describe(eng::ClassRegistry& registry);

protected:
    void onCreate() override;

private:
    void OnRewardLoad(const std::string& placementID);
    void OnRewardClose(const eng::AdReward& reward);
    void OnError(const eng::AdError& args);
    void pay();

    std::string AppID;
    std::string rewardID;
    // Carries the handlers; the SDK holds it weakly, so they end with this component.
    // A copy registers a listener of its own when it is created.
    eng::NotCopied<std::shared_ptr<eng::AdListener>> listener;
};
