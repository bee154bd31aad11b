#pragma once
// Handlers for the SDK's placement events, registered with the SDK as a whole.
// The SDK holds a registered listener weakly: once its owner drops it, nothing
// more is delivered to it, so handlers may refer to the owning component.
// Events arrive only in the SDK's per-frame pass, on the main thread.
#include "engine/ads/AdTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class AdListener {
public:
    using ErrorHandler = std::function<void(const AdError&)>;
    using RewardedLoadedHandler = std::function<void(const std::string& placementId)>;
    using RewardedClosedHandler = std::function<void(const AdReward&)>;

    void subscribeError(ErrorHandler handler) { error_.push_back(std::move(handler)); }
    void subscribeRewardedLoaded(RewardedLoadedHandler handler) { loaded_.push_back(std::move(handler)); }
    void subscribeRewardedClosed(RewardedClosedHandler handler) { closed_.push_back(std::move(handler)); }

    // Called by the network's delivery pass. A handler that faults (an unwired
    // reference) stops there with one log line; the other handlers still run.
    void raiseError(const AdError& error) const;
    void raiseRewardedLoaded(const std::string& placementId) const;
    void raiseRewardedClosed(const AdReward& reward) const;

private:
    std::vector<ErrorHandler> error_;
    std::vector<RewardedLoadedHandler> loaded_;
    std::vector<RewardedClosedHandler> closed_;
};

} // namespace eng
