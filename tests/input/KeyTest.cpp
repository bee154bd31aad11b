/*
 * Converts keys to names and back over the whole range, and checks that lookup ignores case and
 * comes back empty for unknown text.
 */
#include "engine/input/Key.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(Key, NamesRoundTripForEveryKey)
{
    for (size_t i = 1; i < kKeyCount; ++i) {
        const Key k = Key(i);
        SCOPED_TRACE(std::string(keyName(k)));
        ASSERT_EQ(keyFromName(keyName(k)), k);
    }
}

TEST(Key, LookupIgnoresCaseAndRejectsUnknownNames)
{
    EXPECT_EQ(keyFromName("space"), Key::Space);
    EXPECT_EQ(keyFromName("LEFTCONTROL"), Key::LeftControl);
    // "Enter" is a second name for Return, so lookup accepts more names than keyName() gives out.
    EXPECT_EQ(keyFromName("Enter"), Key::Return);
    EXPECT_EQ(keyFromName("7"), Key::Num7);
    EXPECT_EQ(keyFromName("Up"), Key::Up);
    EXPECT_FALSE(keyFromName("None"));
    EXPECT_FALSE(keyFromName(""));
    EXPECT_FALSE(keyFromName("Spacebar"));
}
