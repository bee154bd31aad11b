#pragma once
// Values the advertising SDK's operations take and its events carry. The
// numeric values of the enums are the SDK's own codes.
#include <string>

namespace eng {

enum class BannerSize { Standard = 0, Large = 1, MediumRectangle = 2 };
enum class BannerPosition { Top = 0, Bottom = 1 };

// The error event: a placement could not be loaded or shown.
struct AdError {
    std::string placementId;
    std::string reason; // one sentence, for the log
};

// The rewarded-ad-closed event. `rewarded` is true when the viewer watched to
// the end and earned the reward, false when the ad was closed early.
struct AdReward {
    std::string placementId;
    bool rewarded = false;
};

} // namespace eng
