/*
 * Checks how axis settings are read from JSON. One test holds the shipped file against the
 * built-in axes, one feeds broken data and looks at the message, and one confirms the defaults of
 * fields left out. All go through AxisSettings::parse, which returns either the axes or nothing
 * plus an error text.
 */
#include "engine/input/AxisSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using namespace eng;

TEST(AxisSettings, ShippedFileMatchesTheBuiltInAxes)
{
    // The file and defaults() state the same axes twice, so a change to one has to be made in the
    // other as well, order included, since entries are compared by index.
    std::ifstream in(std::string(CLEARANCE_ASSETS_DIR) + "/input.json");
    ASSERT_TRUE(in);
    std::string error;
    auto axes = AxisSettings::parse(nlohmann::json::parse(in), "input.json", error);
    ASSERT_TRUE(axes) << error;
    const auto builtIn = AxisSettings::defaults();
    // Must stop the test on a mismatch, or the loop could index past the end of the shorter list.
    ASSERT_EQ(axes->size(), builtIn.size());
    for (size_t i = 0; i < builtIn.size(); ++i) {
        SCOPED_TRACE(builtIn[i].name);
        EXPECT_EQ((*axes)[i].name, builtIn[i].name);
        EXPECT_EQ((*axes)[i].positive, builtIn[i].positive);
        EXPECT_EQ((*axes)[i].negative, builtIn[i].negative);
        EXPECT_EQ((*axes)[i].rise, builtIn[i].rise);
        EXPECT_EQ((*axes)[i].fall, builtIn[i].fall);
        EXPECT_EQ((*axes)[i].snap, builtIn[i].snap);
    }
}

TEST(AxisSettings, BadDataIsRejectedWithWhereAndWhat)
{
    struct Case {
        const char* json;
        std::vector<std::string> mentions;
    };
    // A message names the entry by index, and by name too once that is known: "axes[0]" without a
    // name, "axes[0] (V)" with one. For a duplicate the second entry is blamed, hence axes[1].
    // Misspelled fields are errors, not ignored.
    const Case cases[] = {
        {R"([])", {"f.json", "\"axes\""}},
        {R"({"axes": [{"positive": ["W"]}]})", {"axes[0]", "\"name\""}},
        {R"({"axes": [{"name": "V", "positive": ["Upp"]}]})", {"axes[0] (V)", "\"positive\"", "unknown key \"Upp\""}},
        {R"({"axes": [{"name": "V", "negative": "S"}]})", {"(V)", "\"negative\"", "list of key names"}},
        {R"({"axes": [{"name": "V", "rise": -1}]})", {"(V)", "\"rise\"", "0 or more"}},
        {R"({"axes": [{"name": "V", "fall": "fast"}]})", {"\"fall\"", "units per second"}},
        {R"({"axes": [{"name": "V", "snap": 1}]})", {"\"snap\"", "true or false"}},
        {R"({"axes": [{"name": "V", "gravity": 3}]})", {"unknown field \"gravity\""}},
        {R"({"axes": [{"name": "V"}, {"name": "V"}]})", {"axes[1] (V)", "used twice"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(AxisSettings::parse(nlohmann::json::parse(c.json), "f.json", error));
        // Looks for fragments only, so the wording around them is free to change.
        for (const auto& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
    }
}

TEST(AxisSettings, LeftOutFieldsKeepTheirDefaults)
{
    std::string error;
    auto axes = AxisSettings::parse(nlohmann::json::parse(R"({"axes": [{"name": "Throttle", "positive": ["Space"]}]})"),
                                    "f.json", error);
    ASSERT_TRUE(axes) << error;
    ASSERT_EQ(axes->size(), 1u);
    EXPECT_EQ((*axes)[0].positive, std::vector<Key>{Key::Space});
    EXPECT_TRUE((*axes)[0].negative.empty());
    EXPECT_EQ((*axes)[0].rise, 3.0f);
    EXPECT_TRUE((*axes)[0].snap);
}
