#pragma once
// The advertising ids and the test network's behaviour, from assets/ads.json:
//
//   {
//     "applicationId": "c9533934-4856-48f7-8e35-f76cc53b756e",
//     "placements": {"banner": "…", "interstitial": "…", "rewarded": "…"},
//     "testNetwork": {"loadDelaySeconds": 1.0, "fillRate": 1.0, "rewardedSeconds": 5.0, "seed": 1}
//   }
//
// The ids are required; "testNetwork" and each of its keys may be left out.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct AdsConfig {
    std::string applicationId;
    std::string bannerPlacement;
    std::string interstitialPlacement;
    std::string rewardedPlacement;

    // Test network. Seconds from prepare or load to the outcome (loaded or no
    // fill); unscaled time, 0 resolves in the next SDK pass. Range 0..600.
    float loadDelaySeconds = 1.0f;
    // Share of loads that fill, 0 (every load reports "no fill") .. 1 (all fill).
    float fillRate = 1.0f;
    // Countdown of a rewarded test ad; when it runs out the ad closes with the reward. Range 0..600.
    float rewardedSeconds = 5.0f;
    // Seed of the fill draws: the same seed gives the same fills and no-fills.
    std::uint32_t seed = 1;

    // The values of the committed assets/ads.json, for runs without a data folder.
    static AdsConfig builtIn();
    // Errors name the file and the key and say what to write instead.
    static std::optional<AdsConfig> load(const std::string& path, std::string& error);
    static std::optional<AdsConfig> parse(const std::string& text, const std::string& where, std::string& error);

    // Command-line overrides: "--ads-delay" SECONDS, "--ads-fill" RATE,
    // "--ads-reward-seconds" SECONDS. Returns an empty text, or what is wrong.
    std::string applyOption(std::string_view option, std::string_view value);
    static bool isOption(std::string_view option);

    // 36 characters: hex digits in groups of 8, 4, 4, 4 and 12 joined by hyphens.
    static bool isUuid(std::string_view text);
};

} // namespace eng
