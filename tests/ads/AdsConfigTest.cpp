/*
 * Pins down how the ads configuration is read from the committed asset file, from strings, from
 * unusual files and from command-line options. Loading and parsing give an empty result and fill
 * an error string on failure, so the tests check both the refusal and the words that name the
 * file, the key or the bad value. Options change a configuration that already exists and answer
 * with a text, where an empty text means accepted.
 */
#include "engine/ads/AdsConfig.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The same values live in ads.json and in builtIn(); changing one without the other fails here.
TEST(AdsConfig, CommittedFileHoldsTheBuiltInValues)
{
    std::string error;
    auto file = eng::AdsConfig::load(std::string(CLEARANCE_ASSETS_DIR) + "/ads.json", error);
    ASSERT_TRUE(file) << error;
    const eng::AdsConfig b = eng::AdsConfig::builtIn();
    EXPECT_EQ(file->applicationId, b.applicationId);
    EXPECT_EQ(file->bannerPlacement, b.bannerPlacement);
    EXPECT_EQ(file->interstitialPlacement, b.interstitialPlacement);
    EXPECT_EQ(file->rewardedPlacement, b.rewardedPlacement);
    EXPECT_EQ(file->loadDelaySeconds, b.loadDelaySeconds);
    EXPECT_EQ(file->fillRate, b.fillRate);
    EXPECT_EQ(file->rewardedSeconds, b.rewardedSeconds);
    EXPECT_EQ(file->seed, b.seed);
    // Four different ids.
    EXPECT_NE(b.bannerPlacement, b.interstitialPlacement);
    EXPECT_NE(b.interstitialPlacement, b.rewardedPlacement);
    EXPECT_NE(b.rewardedPlacement, b.bannerPlacement);
    EXPECT_NE(b.applicationId, b.bannerPlacement);
}

TEST(AdsConfig, UuidForm)
{
    EXPECT_TRUE(eng::AdsConfig::isUuid("c9533934-4856-48f7-8e35-f76cc53b756e"));
    EXPECT_TRUE(eng::AdsConfig::isUuid("C9533934-4856-48F7-8E35-F76CC53B756E"));
    // The bad forms are an empty text, one without hyphens, one digit too few, one character too
    // many, a letter outside the hex digits, and a hyphen moved by one place while the length
    // stays 36.
    for (const char* bad : {"", "c9533934485648f78e35f76cc53b756e", "c9533934-4856-48f7-8e35-f76cc53b756",
                            "c9533934-4856-48f7-8e35-f76cc53b756eX", "g9533934-4856-48f7-8e35-f76cc53b756e",
                            "c953393-44856-48f7-8e35-f76cc53b756e"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(eng::AdsConfig::isUuid(bad));
    }
}

// The required keys without the outer braces, so a test can append optional keys before it closes
// the object.
const char* kIds = R"("applicationId": "c9533934-4856-48f7-8e35-f76cc53b756e",
  "placements": {"banner": "48d2a59f-6766-4471-aaa2-a6a8ad292d52",
                 "interstitial": "6572fe80-cf40-4e11-8130-d1fd9c3c7415",
                 "rewarded": "c57788dd-4269-45c7-8908-4dcae116c866"})";

TEST(AdsConfig, TestNetworkKeysAreOptional)
{
    std::string error;
    auto c = eng::AdsConfig::parse(std::string("{") + kIds + R"(, "testNetwork": {"fillRate": 0.25}})", "ads.json",
                                   error);
    ASSERT_TRUE(c) << error;
    // The key that is given takes effect while its missing neighbour keeps the default of 1 s.
    // 0.25 is exact in binary, so plain equality works.
    EXPECT_EQ(c->fillRate, 0.25f);
    EXPECT_EQ(c->loadDelaySeconds, 1.0f);
    EXPECT_TRUE(eng::AdsConfig::parse(std::string("{") + kIds + "}", "ads.json", error)) << error;
}

TEST(AdsConfig, BadFilesNameTheFileAndTheKey)
{
    struct Case {
        std::string text;
        const char* says;
    };
    const std::string ids = kIds;
    // The third case lacks the application id and has empty placements too, yet expects the
    // complaint about the id, so the id must be checked before the placements.
    const Case cases[] = {
        {"[1, 2]", "ads.json: not a JSON object"},
        {"{", "ads.json: not a JSON object"},
        {R"({"placements": {}})", "ads.json: applicationId is missing; write the id"},
        {R"({"applicationId": "abc", "placements": {}})", "applicationId is \"abc\""},
        {R"({"applicationId": "c9533934-4856-48f7-8e35-f76cc53b756e"})", "\"placements\" is missing"},
        {R"({"applicationId": "c9533934-4856-48f7-8e35-f76cc53b756e", "placements": {"banner": 5}})",
         "placements.banner is 5"},
        {"{" + ids + R"(, "testNetwork": {"fillRate": 1.5}})", "testNetwork.fillRate is 1.5; write a number from 0 to 1"},
        {"{" + ids + R"(, "testNetwork": {"loadDelaySeconds": -1}})", "testNetwork.loadDelaySeconds is -1"},
        {"{" + ids + R"(, "testNetwork": {"seed": -3}})", "testNetwork.seed is -3"},
        {"{" + ids + R"(, "testNetwork": {"fill": 1}})", "unknown key \"fill\" in testNetwork"},
        {"{" + ids + R"(, "extra": 1})", "unknown key \"extra\" in the top level"},
        {"{" + ids + R"(, "testNetwork": 3})", "\"testNetwork\" is 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(eng::AdsConfig::parse(c.text, "ads.json", error));
        // The expected text is a fragment, so a message may say more around it without failing the
        // case.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    // Here the message carries the path given to load, where parse uses the name passed as its
    // second argument.
    EXPECT_FALSE(eng::AdsConfig::load("/nonexistent/ads.json", error));
    EXPECT_NE(error.find("/nonexistent/ads.json: cannot be read: it does not exist"), std::string::npos) << error;
}

TEST(AdsConfig, AFileThatIsNotConfigurationIsRefusedUnread)
{
    const testsupport::TempDir tmp("clearance-ads");
    // Opening a pipe for reading blocks until a writer appears, so the loader has to look at the
    // file type before it opens the file.
    const std::string fifo = testsupport::makeFifo(tmp, "ads.json");
    // One byte past the bound of 16 MiB, the smallest size that must be refused.
    const std::string big = testsupport::makeOversized(tmp, "big.json", (16u << 20) + 1);
    const std::string deep = testsupport::makeDeepBrackets(tmp, "deep.json");
    struct Case {
        const char* what;
        std::string path;
        const char* expected;
    } cases[] = {
        {"a FIFO (hung the start)", fifo, ": cannot be read: it is not a regular file (a pipe)"},
        {"past the size bound", big, ": cannot be read: it is larger than 16 MiB"},
        {"brackets (ran out of memory)", deep, ": not a JSON object: arrays and objects nest deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(eng::AdsConfig::load(c.path, error));
        // A reverse search limited to position 0 is a prefix test: the message must begin with the
        // path.
        EXPECT_EQ(error.rfind(c.path + c.expected, 0), 0u) << error;
    }
}

TEST(AdsConfig, CommandLineOverrides)
{
    eng::AdsConfig c = eng::AdsConfig::builtIn();
    EXPECT_EQ(c.applyOption("--ads-delay", "2.5"), "");
    // Zero is a valid share, the lower end of the range from 0 to 1.
    EXPECT_EQ(c.applyOption("--ads-fill", "0"), "");
    EXPECT_EQ(c.applyOption("--ads-reward-seconds", "0.5"), "");
    EXPECT_EQ(c.loadDelaySeconds, 2.5f);
    EXPECT_EQ(c.fillRate, 0.0f);
    EXPECT_EQ(c.rewardedSeconds, 0.5f);
    struct Case {
        const char* option;
        const char* value;
        const char* says;
    };
    // These run on the configuration changed above and cover a value over the range, one that is
    // not a number, one below the range, an empty one and an unknown option.
    for (const Case& bad : {Case{"--ads-fill", "2", "--ads-fill 2: give the share"},
                            Case{"--ads-fill", "half", "--ads-fill half"},
                            Case{"--ads-delay", "-1", "give seconds from 0 to 600"},
                            Case{"--ads-delay", "", "give seconds"},
                            Case{"--ads-speed", "1", "not an ads option"}}) {
        SCOPED_TRACE(bad.says);
        EXPECT_NE(c.applyOption(bad.option, bad.value).find(bad.says), std::string::npos);
    }
    EXPECT_EQ(c.fillRate, 0.0f); // unchanged by the rejected values
    EXPECT_TRUE(eng::AdsConfig::isOption("--ads-fill"));
    // The configuration has a seed, yet --seed does not count as an ads option.
    EXPECT_FALSE(eng::AdsConfig::isOption("--seed"));
}

} // namespace
