/*
 * Turns the ads settings file into an AdsConfig and lets command-line options override some of its
 * numbers. Loading reads the text and hands it to the parser, which checks key names, then ids,
 * then the optional test network section, and stops at the first problem. Failures are reported as
 * one sentence that says what to write instead, not by a partly filled config. Options are applied
 * to a config that already exists and keep the same ranges as the file.
 */
#include "engine/ads/AdsConfig.h"

#include "engine/core/FileText.h"
#include "engine/core/JsonText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cmath>

namespace eng {

namespace {

using Json = nlohmann::json;

// Reads an optional number. A missing key is a success that leaves `out` at its default; a wrong
// type or a value outside lo to hi, both ends allowed, sets `error` and leaves `out` alone.
bool readNumber(const Json& obj, const char* key, float lo, float hi, float& out, const std::string& where,
                std::string& error)
{
    if (!obj.contains(key)) return true;
    const Json& v = obj.at(key);
    // The type test must come first, since get<double>() throws on a string. The range is checked
    // in double, before the value is narrowed to float.
    if (!v.is_number() || !(v.get<double>() >= lo && v.get<double>() <= hi)) {
        error = fmt::format("{}: testNetwork.{} is {}; write a number from {} to {}", where, key, v.dump(), lo, hi);
        return false;
    }
    out = v.get<float>();
    return true;
}

// Reads a required id. `key` is looked up in `obj`, while `path` is the full name shown in the
// message, such as placements.banner.
bool readId(const Json& obj, const char* key, const char* path, std::string& out, const std::string& where,
            std::string& error)
{
    // The order matters: at() throws on a missing key and get<std::string>() on a value that is
    // not a string.
    if (!obj.contains(key) || !obj.at(key).is_string() || !AdsConfig::isUuid(obj.at(key).get<std::string>())) {
        error = fmt::format("{}: {} is {}; write the id from the ad network account as a 36-character UUID "
                            "such as \"c9533934-4856-48f7-8e35-f76cc53b756e\"",
                            where, path, obj.contains(key) ? obj.at(key).dump() : "missing");
        return false;
    }
    out = obj.at(key).get<std::string>();
    return true;
}

// Refuses keys outside the list, so a misspelt optional key such as "filRate" is reported instead
// of silently leaving the default. `obj` must already be known to be an object, because it.key()
// throws for other JSON types. An empty object passes.
bool onlyKeys(const Json& obj, std::initializer_list<const char*> keys, const char* what, const std::string& where,
              std::string& error)
{
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        std::string list;
        // Runs to the end even after a match, so that `list` names every allowed key in the
        // message.
        for (const char* k : keys) {
            known = known || it.key() == k;
            list += list.empty() ? k : std::string(", ") + k;
        }
        if (!known) {
            error = fmt::format("{}: unknown key \"{}\" in {}; the keys are {}", where, it.key(), what, list);
            return false;
        }
    }
    return true;
}

bool parseFloat(std::string_view text, float& out)
{
    // strtof needs a terminated string, which a string_view does not promise.
    const std::string s(text);
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    // The whole text must be used, so "2s" fails; the finite test turns away "inf", "nan" and
    // overflowing input such as "1e99".
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

} // namespace

// Sets only the four ids; the other fields keep their defaults.
AdsConfig AdsConfig::builtIn()
{
    AdsConfig c;
    c.applicationId = "c9533934-4856-48f7-8e35-f76cc53b756e";
    c.bannerPlacement = "48d2a59f-6766-4471-aaa2-a6a8ad292d52";
    c.interstitialPlacement = "6572fe80-cf40-4e11-8130-d1fd9c3c7415";
    c.rewardedPlacement = "c57788dd-4269-45c7-8908-4dcae116c866";
    return c;
}

std::optional<AdsConfig> AdsConfig::load(const std::string& path, std::string& error)
{
    std::string text, why;
    if (!FileText::read(path, text, why)) {
        error = fmt::format("{}: cannot be read: {}; give the data folder that holds ads.json (--data)", path, why);
        return std::nullopt;
    }
    // The path doubles as `where`, so the parser's messages name the file.
    return parse(text, path, error);
}

std::optional<AdsConfig> AdsConfig::parse(const std::string& text, const std::string& where, std::string& error)
{
    Json doc;
    std::string why;
    if (!JsonText::parse(text, doc, why)) {
        error = fmt::format("{}: not a JSON object: {}; see engine/ads/AdsConfig.h for the form", where, why);
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = fmt::format("{}: not a JSON object; see engine/ads/AdsConfig.h for the form", where);
        return std::nullopt;
    }
    AdsConfig c;
    if (!onlyKeys(doc, {"applicationId", "placements", "testNetwork"}, "the top level", where, error)) return std::nullopt;
    if (!readId(doc, "applicationId", "applicationId", c.applicationId, where, error)) return std::nullopt;
    if (!doc.contains("placements") || !doc.at("placements").is_object()) {
        error = fmt::format("{}: \"placements\" is missing; write an object with the keys banner, interstitial "
                            "and rewarded",
                            where);
        return std::nullopt;
    }
    const Json& p = doc.at("placements");
    // The chain stops at the first failure, which keeps that check's message in `error`.
    if (!onlyKeys(p, {"banner", "interstitial", "rewarded"}, "placements", where, error) ||
        !readId(p, "banner", "placements.banner", c.bannerPlacement, where, error) ||
        !readId(p, "interstitial", "placements.interstitial", c.interstitialPlacement, where, error) ||
        !readId(p, "rewarded", "placements.rewarded", c.rewardedPlacement, where, error))
        return std::nullopt;
    if (doc.contains("testNetwork")) {
        const Json& t = doc.at("testNetwork");
        if (!t.is_object()) {
            error = fmt::format("{}: \"testNetwork\" is {}; write an object or leave it out", where, t.dump());
            return std::nullopt;
        }
        if (!onlyKeys(t, {"loadDelaySeconds", "fillRate", "rewardedSeconds", "seed"}, "testNetwork", where, error) ||
            !readNumber(t, "loadDelaySeconds", 0.0f, 600.0f, c.loadDelaySeconds, where, error) ||
            !readNumber(t, "fillRate", 0.0f, 1.0f, c.fillRate, where, error) ||
            !readNumber(t, "rewardedSeconds", 0.0f, 600.0f, c.rewardedSeconds, where, error))
            return std::nullopt;
        if (t.contains("seed")) {
            const Json& s = t.at("seed");
            // Negative numbers and fractions are not unsigned in the JSON library. Comparing as 64
            // bits catches 4294967296, which would wrap to 0 if narrowed first.
            if (!s.is_number_unsigned() || s.get<std::uint64_t>() > 0xffffffffu) {
                error = fmt::format("{}: testNetwork.seed is {}; write a whole number from 0 to 4294967295", where,
                                    s.dump());
                return std::nullopt;
            }
            c.seed = s.get<std::uint32_t>();
        }
    }
    return c;
}

// Must list the same names that applyOption() handles.
bool AdsConfig::isOption(std::string_view option)
{
    return option == "--ads-delay" || option == "--ads-fill" || option == "--ads-reward-seconds";
}

// Returns an empty string on success, otherwise the message to show, with the config unchanged.
// "--ads-delay" with "2.5" sets loadDelaySeconds to 2.5; with "601" it returns the message.
std::string AdsConfig::applyOption(std::string_view option, std::string_view value)
{
    float v = 0.0f;
    const bool number = parseFloat(value, v);
    if (option == "--ads-delay" || option == "--ads-reward-seconds") {
        // `number` has to be tested too: after a failed parse v is still 0, which is within range.
        if (!number || v < 0.0f || v > 600.0f)
            return fmt::format("{} {}: give seconds from 0 to 600", option, value);
        (option == "--ads-delay" ? loadDelaySeconds : rewardedSeconds) = v;
        return {};
    }
    if (option == "--ads-fill") {
        if (!number || v < 0.0f || v > 1.0f)
            return fmt::format("--ads-fill {}: give the share of loads that fill, from 0 to 1", value);
        fillRate = v;
        return {};
    }
    return fmt::format("{}: not an ads option; the options are --ads-delay, --ads-fill and --ads-reward-seconds", option);
}

bool AdsConfig::isUuid(std::string_view text)
{
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The places follow from groups of 8-4-4-4-12 digits: 8, then 8 + 1 + 4 = 13, 18 and 23.
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        // Digits of either case pass. The cast is needed because isxdigit() is undefined for
        // negative char values.
        if (hyphen ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

} // namespace eng
