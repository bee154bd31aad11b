// The level menu on a fixture of 45 level buttons: pages, lock, level buttons
// and the day's bonus levels, with the clock pinned and the random source seeded.
#include "tests/game/GameFixture.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"
#include "game/PrefKeys.h"
#include "game/levels/Mision_Clic_UI_Script.h"
#include "game/levels/UIScript_Marhaalemeno.h"
#include "game/run/LevelManagar.h"
#include "tests/support/TempDir.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include <unistd.h>

using namespace test;
using eng::Preferences;

namespace {

// The helpers below walk indices 0 to 44, so the fixture has to hold objects "Level 1" to "Level
// 45". With pages of twenty, this count leaves a last page of five.
constexpr int kButtons = 45;
constexpr int64_t kNow = 1798761600;  // a fixed "now" for the clock
const std::string kMenuFixture = std::string(CLEARANCE_FIXTURES) + "/level_menu.json";
// Level numbers counted from 1. The day test draws from the unedited fixture and checks the result
// against this list, so it has to stay in step with the fixture's BounesLevel. Level 5 is not in
// it, which the press test relies on.
const std::vector<int> kFixtureCandidates = {3, 7, 12, 18, 22, 25, 31, 38, 41, 44};

// A file that cannot be opened reads as an empty string, not as an error.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// `end` is left out: range(40, 45) gives 40, 41, 42, 43, 44.
std::vector<int> range(int first, int end)
{
    std::vector<int> v;
    for (int i = first; i < end; ++i) v.push_back(i);
    return v;
}

// Matches a whole line and returns the position of its first occurrence, or -1. Tests that repeat
// a scenario restart the capture, since a line left from an earlier round would otherwise be found
// first.
int logIndex(const std::string& line)
{
    const auto& lines = eng::Log::captured();
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : int(it - lines.begin());
}

} // namespace

// A test prepares Preferences, opens the fixture with openMenu, runs frames and then reads the
// scene and the store through the helpers. Indices count from 0 in the helpers, in "MXLVL",
// "BonusUsed_" and "CurrentBonusLevel"; object names, BounesLevel and the "Bonus_" slots count
// from 1. Level 3 is therefore index 2, slot value 3 and flag "BonusUsed_2".
class LevelMenuTest : public GameTest {
protected:
    LevelMenuTest()
    {
        // The driving scene has to be third: the tests recognise a started level by active index
        // 2.
        engine->scenes().setBuildList({kMenuFixture, kMenuFixture, std::string(CLEARANCE_FIXTURES) + "/level_drive.json"});
        // The clock and the seed are set before a menu opens, because opening it may already draw
        // the bonus set and write its stamp.
        eng::Clock::pin(kNow);
        eng::Random::seed(1);
    }

    // Opens the menu fixture; `edit` may change its scene data first.
    void openMenu(const std::function<void(nlohmann::json&)>& edit = {})
    {
        // The file is parsed anew for each opening, so an edit made for one case does not leak
        // into the next.
        nlohmann::json scene = nlohmann::json::parse(readFile(kMenuFixture));
        if (edit) edit(scene);
        std::vector<std::string> errors;
        auto s = eng::SceneLoader::parseScene(kMenuFixture, scene.dump(), 0, &errors);
        // A failed ASSERT returns from this helper but not from the test that called it, so the
        // test goes on with the scene it had before.
        ASSERT_TRUE(s) << ::testing::PrintToString(errors);
        // The bonus draw and its marks are in place once this returns; several tests read slots()
        // and marked() before running a frame. The page and the lock are read after at least one
        // frame.
        engine->scenes().swapIn(std::move(s));
    }
    void openMenuWithCandidates(const std::vector<int>& candidates)
    {
        // Replaces the fixture's whole candidate list, so a single entry such as {3} makes the
        // draw predictable: level 3, index 2, whatever the seed.
        openMenu([&](nlohmann::json& scene) { menuComponent(scene, "Bounes_Script")["BounesLevel"] = candidates; });
    }
    // Searches the components of the Canvas's first child. The result is a reference into `scene`,
    // so writing to it changes the data that openMenu then loads.
    static nlohmann::json& menuComponent(nlohmann::json& scene, const std::string& cls)
    {
        for (auto& root : scene["objects"])
            if (root["name"] == "Canvas")
                for (auto& c : root["children"][0]["components"])
                    if (c["class"] == cls) return c;
        // Throwing makes the test fail at once if the fixture loses the component, instead of
        // running on an edit that went nowhere.
        throw std::runtime_error("no " + cls + " in the fixture");
    }

    // Turns an index into a name: path(4) is "Canvas/Buttons/Level 5".
    static std::string path(int index) { return "Canvas/Buttons/Level " + std::to_string(index + 1); }
    eng::SceneObject& button(int index) { return obj(path(index)); }
    // Looked up by path at each call, so it finds the object of the scene now open. A reference
    // kept from before another openMenu would belong to the replaced scene.
    Mision_Clic_UI_Script& level(int index) { return comp<Mision_Clic_UI_Script>(path(index)); }
    // The badge is found by position, as the button's second child; reordering the children in the
    // fixture would break this.
    eng::SceneObject& badge(int index) { return button(index).child(1); }
    // Reads each button's own active flag, not whether its parents are active too.
    std::vector<int> shown()
    {
        std::vector<int> v;
        for (int i = 0; i < kButtons; ++i)
            if (button(i).activeSelf()) v.push_back(i);
        return v;
    }
    // Collected in button order, so the result is ascending even when the draw was not.
    std::vector<int> marked()
    {
        std::vector<int> v;
        for (int i = 0; i < kButtons; ++i)
            if (level(i).Is_Bounes) v.push_back(i);
        return v;
    }
    // Level numbers in "Bonus_0".. in slot order, up to the first absent slot.
    static std::vector<int> slots()
    {
        // The bound of 8 means a ninth slot would go unseen here; a test that cares has to look
        // for "Bonus_8" itself. Values come back as stored, including numbers that have no button,
        // such as 90.
        std::vector<int> v;
        for (int k = 0; k < 8 && Preferences::hasKey("Bonus_" + std::to_string(k)); ++k)
            v.push_back(Preferences::getInt("Bonus_" + std::to_string(k)));
        return v;
    }
    static LevelManager& manager() { return eng::need(eng::Scenes::findFirst<LevelManager>(), "a level manager"); }
    // Negative hours give a stamp in the future: -1.0 yields kNow + 3600 seconds. 24.0 yields
    // exactly 86400 seconds before now, the edge the day test needs.
    static void stampAgo(double hours)
    {
        Preferences::setString("Bonus24Time", eng::Clock::format(kNow - int64_t(hours * 3600.0)));
    }
};

TEST_F(LevelMenuTest, PagesOfTwentyUpToPageSeven)
{
    openMenu();
    frames(1);
    EXPECT_TRUE(Preferences::hasKey("PageLevel")) << "the first display stores the page";
    // The default of -1 keeps an absent key from passing as page 0.
    EXPECT_EQ(Preferences::getInt("PageLevel", -1), 0);
    EXPECT_EQ(shown(), range(0, 20));

    struct Step {
        const char* button;
        int page;
        std::vector<int> shown;
    };
    // Page p holds indices 20p to 20p + 19, cut off at the last button: page 2 would run to 59 but
    // ends at 44. Pages 3 to 7 are reachable though empty, as the limit does not follow the number
    // of buttons. Both ends are pressed once more to show that the page stays at 7 and at 0.
    const Step steps[] = {
        {"PageNext", 1, range(20, 40)}, {"PageNext", 2, range(40, 45)}, {"PageNext", 3, {}}, {"PageNext", 4, {}},
        {"PageNext", 5, {}},            {"PageNext", 6, {}},            {"PageNext", 7, {}}, {"PageNext", 7, {}},
        {"PagePrev", 6, {}},            {"PagePrev", 5, {}},            {"PagePrev", 4, {}}, {"PagePrev", 3, {}},
        {"PagePrev", 2, range(40, 45)}, {"PagePrev", 1, range(20, 40)}, {"PagePrev", 0, range(0, 20)},
        {"PagePrev", 0, range(0, 20)},
    };
    int n = 0;
    for (const Step& s : steps) {
        // The same button is pressed many times in a row, so the step number is what tells a
        // failure apart.
        SCOPED_TRACE(testing::Message() << "step " << ++n << " " << s.button);
        click(std::string("Canvas/") + s.button);
        EXPECT_EQ(Preferences::getInt("PageLevel", -1), s.page);
        EXPECT_EQ(shown(), s.shown);
    }
}

TEST_F(LevelMenuTest, OpensOnTheStoredPage)
{
    // For page 2000000000 the first index would be 40000000000, beyond a 32-bit int; a wrapped
    // product must not land on real buttons. Page -1 would cover indices -20 to -1. Opening leaves
    // the stored value as it was.
    struct Case {
        int stored;
        std::vector<int> shown;
    };
    // Negative and huge pages come only from an edited store: an empty page, no crash.
    const Case cases[] = {{2, range(40, 45)}, {1, range(20, 40)}, {7, {}}, {-1, {}}, {2000000000, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Preferences::setInt("PageLevel", c.stored);
        openMenu();
        frames(1);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(Preferences::getInt("PageLevel"), c.stored);
    }
    // Works on the page left by the last case, so that case has to stay last. The step back takes
    // exactly one off and does not pull the page into 0 to 7.
    comp<UIScript_Marhaalemeno>("Canvas/Menu").Left_panel();
    EXPECT_EQ(Preferences::getInt("PageLevel"), 2000000000 - 1);
}

TEST_F(LevelMenuTest, FilterHidesOneSecondOfGameTimeAfterTheFirstFrame)
{
    openMenu();
    frames(1);
    // Brackets the second instead of naming its exact frame: 58 frames after the first the filter
    // still shows, and after 61 it is gone.
    frames(58);
    EXPECT_TRUE(obj("Canvas/Filter").activeSelf());
    frames(3);
    EXPECT_FALSE(obj("Canvas/Filter").activeSelf());

    // A fresh menu starts a fresh timer. Three seconds' worth of frames pass at scale 0 without
    // using it up, and it still runs its full course once the scale is back at 1.
    openMenu();
    frames(1);
    eng::Time::setScale(0.0f);
    frames(180);
    EXPECT_TRUE(obj("Canvas/Filter").activeSelf()) << "the timed call waits while the game is stopped";
    eng::Time::setScale(1.0f);
    frames(62);
    EXPECT_FALSE(obj("Canvas/Filter").activeSelf());
}

TEST_F(LevelMenuTest, BothCoinLabelsShowTheBalance)
{
    // The empty optional stands for a key that was never stored, which has to read as 0. The 999
    // below is just a trace label for that case.
    for (std::optional<int> coins : {std::optional<int>(), std::optional<int>(150), std::optional<int>(-20)}) {
        SCOPED_TRACE(coins ? *coins : 999);
        Preferences::deleteKey("Coin");
        if (coins) Preferences::setInt("Coin", *coins);
        openMenu();
        frames(1);
        // A negative balance is shown with its sign, so -20 reads "-20" in both label classes.
        const std::string expected = std::to_string(coins.value_or(0));
        EXPECT_EQ(comp<eng::RtlText>("Canvas/Coin").text(), expected);
        EXPECT_EQ(comp<eng::Text>("Canvas/Coin2").text(), expected);
    }
}

TEST_F(LevelMenuTest, LockGreysAndDisablesTheLevelsAboveTheHighestUnlocked)
{
    // stored "MXLVL" (none: absent) and the last playable index.
    const std::pair<std::optional<int>, int> cases[] = {
        {std::nullopt, 0}, {3, 3}, {44, 44}, {100, 44}, {-5, -1}};
    for (const auto& [stored, lastPlayable] : cases) {
        SCOPED_TRACE(stored ? *stored : 999);
        Preferences::deleteKey("MXLVL");
        if (stored) Preferences::setInt("MXLVL", *stored);
        openMenu();
        frames(1);
        // Covers the buttons of hidden pages as well: locking and numbering must not wait until a
        // page is shown.
        for (int i = 0; i < kButtons; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(level(i).This_Level, i) << "numbered by its place, whatever the scene held";
            const bool playable = i <= lastPlayable;
            // The lock switches off the level component, not the object, so a locked button stays
            // visible on its page.
            EXPECT_EQ(level(i).enabled(), playable);
            // Locked grey halves the colour but keeps alpha at 1, so the button darkens without
            // turning transparent.
            const glm::vec4 expected = playable ? glm::vec4(1.0f) : glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
            EXPECT_EQ(button(i).getComponent<eng::Image>()->color(), expected);
        }
    }
}

TEST_F(LevelMenuTest, ALockedButtonIgnoresThePointerAndTttt)
{
    // "MXLVL" is not set, so index 1 is the first locked level. It is tried through the pointer
    // and then by a direct call, since both ways have to respect the lock.
    openMenu();
    frames(2);
    press(path(1));
    frames(2);
    level(1).tttt();
    frames(2);
    EXPECT_EQ(manager().Level, 0);
    EXPECT_FALSE(obj("Canvas/Loading").activeSelf());
    EXPECT_EQ(engine->scenes().activeIndex(), 0);
    // The press would log this line before starting anything, so its absence shows that the
    // handler did not run at all.
    EXPECT_FALSE(eng::Log::capturedContains("Level: 1 |"));
}

TEST_F(LevelMenuTest, PressStartsTheLevelAndShowsTheLoadInPercent)
{
    // A real file is needed here because the test checks what has reached the disk, not just what
    // the store holds in memory.
    const testsupport::TempDir dir("clearance-levels");
    const std::string file = dir.file("prefs.json");
    Preferences::instance().open(file);
    Preferences::setInt("MXLVL", 44);
    openMenu();
    frames(2);
    click("Canvas/PageNext");
    // Flushing alone does not write out unsaved changes, as the next check shows; it lets a save
    // already asked for reach the file, so the absence of the key means that no save was
    // requested.
    Preferences::instance().flush();
    // If nothing has been written yet, readFile returns an empty string and the search still gives
    // npos.
    EXPECT_EQ(readFile(file).find("PageLevel"), std::string::npos) << "the page commands do not save";
    // Index 4 lies on page 0, so the menu has to be turned back before its button can be pressed.
    click("Canvas/PagePrev");

    // Level 5 is not among the fixture's candidates, so this button is unmarked whatever was
    // drawn. That is why the log line can be exact and "CurrentBonusLevel" must stay absent.
    press(path(4));
    frames(1);
    release(path(4));
    EXPECT_GE(logIndex("Level: 4 | Is_Bounes: False | BonusUsed Value: 0"), 0);
    EXPECT_EQ(manager().Level, 4);
    EXPECT_TRUE(obj("Canvas/Loading").activeSelf());
    EXPECT_EQ(comp<eng::Text>("Canvas/Loading/Text").text(), "0%");
    EXPECT_GE(logIndex("0"), 0);
    EXPECT_FALSE(Preferences::hasKey("CurrentBonusLevel"));
    frames(1);  // a load asked for in the pointer pass is parsed in the same frame
    EXPECT_EQ(engine->scenes().activeIndex(), 2);
    EXPECT_EQ(manager().Level, 4) << "the level manager carries the level into the driving scene";
    // Lets the save made by the press reach the disk before the file is read.
    Preferences::instance().flush();
    EXPECT_NE(readFile(file).find("\"PageLevel\""), std::string::npos) << "the press saved the store";
}

TEST_F(LevelMenuTest, ABonusButtonArmsItsLevelOnlyWhileUnpaid)
{
    // The level is armed when the button is marked and its flag is absent or 0. In the other cases
    // "CurrentBonusLevel" keeps what it held, be it nothing or 9.
    struct Case {
        const char* what;
        int pressed;
        std::optional<int> paidFlag;  // "BonusUsed_" + pressed at the press
        std::optional<int> earlier;   // "CurrentBonusLevel" before
        std::optional<int> armed;     // after
    };
    const Case cases[] = {
        {"unpaid bonus level", 2, std::nullopt, std::nullopt, 2},
        {"unpaid bonus level, flag 0", 2, 0, 9, 2},
        {"paid bonus level", 2, 1, std::nullopt, std::nullopt},
        {"paid bonus level keeps an earlier one", 2, 1, 9, 9},
        {"not a bonus level", 4, std::nullopt, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also drops the stamp and the slots of the round before; otherwise the set would count as
        // still valid and {3} would not be drawn anew.
        Preferences::deleteAll();
        Preferences::setInt("MXLVL", 44);
        openMenuWithCandidates({3});
        frames(2);
        // The flag is set after opening because the draw itself writes 0 to "BonusUsed_2" and
        // would overwrite it. The value under test is thus the one found at the moment of the
        // press.
        Preferences::deleteKey(prefkeys::bonusUsed(c.pressed));
        if (c.paidFlag) Preferences::setInt(prefkeys::bonusUsed(c.pressed), *c.paidFlag);
        if (c.earlier) Preferences::setInt("CurrentBonusLevel", *c.earlier);
        // Restarted after opening, so the lines checked below come from this round's press.
        eng::Log::startCapture();
        press(path(c.pressed));
        frames(1);
        const bool bonus = c.pressed == 2;
        EXPECT_GE(logIndex(fmt::format("Level: {} | Is_Bounes: {} | BonusUsed Value: {}", c.pressed,
                                       bonus ? "True" : "False", c.paidFlag.value_or(0))),
                  0);
        // -1 stands for an absent key on both sides of the comparison.
        EXPECT_EQ(Preferences::getInt("CurrentBonusLevel", -1), c.armed.value_or(-1));
        EXPECT_EQ(eng::Log::capturedContains(">>> CurrentBonusLevel set to: 2"), bonus && c.paidFlag.value_or(0) == 0);
        EXPECT_FALSE(level(c.pressed).Is_Bounes) << "a press clears the mark";
        release(path(c.pressed));
        frames(2);
        EXPECT_EQ(engine->scenes().activeIndex(), 2);
    }
}

TEST_F(LevelMenuTest, ABonusIsArmedOnceEvenWhenPressedAgainBeforeTheLoad)
{
    Preferences::setInt("MXLVL", 44);
    openMenuWithCandidates({3});
    frames(2);
    eng::Log::startCapture();
    // The first press arms index 2 and clears the mark, so the second finds an ordinary button and
    // arms nothing. The two log lines below differ in Is_Bounes for that reason.
    press(path(2));
    press(path(2));  // a second finger in the same frame, before the driving scene swaps in
    frames(1);
    EXPECT_EQ(Preferences::getInt("CurrentBonusLevel", -1), 2);
    EXPECT_GE(logIndex("Level: 2 | Is_Bounes: True | BonusUsed Value: 0"), 0);
    EXPECT_GE(logIndex("Level: 2 | Is_Bounes: False | BonusUsed Value: 0"), 0);
    frames(2);
    EXPECT_EQ(engine->scenes().activeIndex(), 2);
}

TEST_F(LevelMenuTest, TtttStartsTheLevelWithoutTheBonusPart)
{
    Preferences::setInt("MXLVL", 44);
    openMenuWithCandidates({3});
    frames(2);
    eng::Log::startCapture();
    // Called directly, this starts the load but leaves out the rest of a press: the mark stays, no
    // "Level: " line is logged and no bonus is armed.
    level(2).tttt();
    EXPECT_EQ(manager().Level, 2);
    EXPECT_TRUE(level(2).Is_Bounes);
    EXPECT_TRUE(obj("Canvas/Loading").activeSelf());
    EXPECT_EQ(comp<eng::Text>("Canvas/Loading/Text").text(), "0%");
    // The load advances one stage per frame here: 0% at the call, 90% after the first frame and
    // the driving scene after the second.
    frames(1);
    EXPECT_EQ(comp<eng::Text>("Canvas/Loading/Text").text(), "90%");
    EXPECT_GE(logIndex("0.9"), 0);
    EXPECT_FALSE(eng::Log::capturedContains("Level: "));
    frames(1);
    EXPECT_EQ(engine->scenes().activeIndex(), 2);
    EXPECT_FALSE(Preferences::hasKey("CurrentBonusLevel"));
}

TEST_F(LevelMenuTest, BadgeCheckOneFrameAfterTheFirstFrameReadsThePaidFlag)
{
    Preferences::setInt("MXLVL", 44);  // a locked button gets no first frame and no check
    openMenuWithCandidates({3, 7});
    // Marks and badges are set while the menu opens, before a frame has run.
    EXPECT_EQ(marked(), (std::vector<int>{2, 6}));
    EXPECT_TRUE(badge(2).activeSelf());
    EXPECT_TRUE(badge(6).activeSelf());
    // Level 7 was drawn as unpaid, with its badge on. Changing the flag now shows that the later
    // check reads the store again instead of relying on what was known at the draw.
    Preferences::setInt("BonusUsed_6", 1);  // paid before the check looks
    // The first frame must not log a check yet; the second one does. The log uses level numbers,
    // so index 2 appears as "Level 3".
    frames(1);
    EXPECT_FALSE(eng::Log::capturedContains(" ee = "));
    frames(1);
    EXPECT_GE(logIndex("Level 3 ee = True"), 0);
    EXPECT_GE(logIndex("Level 7 ee = False"), 0);
    EXPECT_TRUE(badge(2).activeSelf());
    EXPECT_FALSE(badge(6).activeSelf());
    EXPECT_TRUE(level(6).Is_Bounes) << "only a press clears the mark";
    // Both badges are moved to the same offset, also the one that the check has hidden.
    for (int i : {2, 6})
        EXPECT_EQ(dynamic_cast<eng::ScreenRect&>(badge(i).transform()).anchoredPosition(), glm::vec2(55, -60));
    EXPECT_FALSE(badge(0).activeSelf()) << "an unmarked button's badge stays as the scene has it";
}

TEST_F(LevelMenuTest, DrawTakesUpToEightDistinctCandidates)
{
    struct Case {
        std::vector<int> candidates;
        size_t drawn;
    };
    // The draw takes the smaller of eight and the number of candidates: 5 of 5, 8 of 12, 2 of 2.
    // In the long list, 0 and 46 may or may not be picked, depending on the seed, and both
    // outcomes are handled below.
    const Case cases[] = {
        {{5, 9, 14, 20, 33}, 5},
        {{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 0, 46}, 8},  // 0 and 46 lie outside the 45 buttons
        {{3, 7}, 2},
    };
    for (const Case& c : cases)
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << c.candidates.size() << " candidates, seed " << seed);
            Preferences::deleteAll();
            eng::Random::seed(seed);
            // Has to precede the opening, as the draw logs its picks during it.
            eng::Log::startCapture();
            openMenuWithCandidates(c.candidates);
            const std::vector<int> got = slots();
            ASSERT_EQ(got.size(), c.drawn);
            // slots() stops at eight by itself, so this is the check that would notice a ninth.
            EXPECT_FALSE(Preferences::hasKey("Bonus_" + std::to_string(c.drawn)));
            EXPECT_EQ(std::set<int>(got.begin(), got.end()).size(), got.size()) << "distinct";
            std::vector<int> expectMarked;
            // Starting at -1 makes the first comparison fail when the line was not logged at all,
            // since logIndex returns -1 for that.
            int lastLine = -1;
            for (int v : got) {
                EXPECT_NE(std::find(c.candidates.begin(), c.candidates.end(), v), c.candidates.end());
                // A flag is created for each stored number, even one without a button: 46 gets
                // "BonusUsed_45" and 0 gets "BonusUsed_-1".
                EXPECT_TRUE(Preferences::hasKey(prefkeys::bonusUsed(v - 1)));
                EXPECT_EQ(Preferences::getInt(prefkeys::bonusUsed(v - 1), -1), 0);
                const int line = logIndex(std::to_string(v - 1));
                if (v >= 1 && v <= kButtons) {
                    expectMarked.push_back(v - 1);
                    EXPECT_GT(line, lastLine) << "logged in the order drawn";
                    lastLine = line;
                    EXPECT_TRUE(badge(v - 1).activeSelf());
                } else {
                    EXPECT_LT(line, 0) << "outside the buttons: stored, not logged";
                }
            }
            // The slots are in draw order and marked() is in button order, so they are brought
            // into the same order first.
            std::sort(expectMarked.begin(), expectMarked.end());
            EXPECT_EQ(marked(), expectMarked);
            EXPECT_EQ(Preferences::getString("Bonus24Time"), eng::Clock::format(kNow));
        }
}

TEST_F(LevelMenuTest, DrawEndsWhenEveryDistinctCandidateIsIn)
{
    // Repeated numbers once made the draw wait forever for a missing distinct one.
    struct Case {
        // An empty `drawn` beside a non-empty list means that any eight distinct numbers will do;
        // with an empty list it means that nothing is drawn.
        std::vector<int> candidates;
        std::set<int> drawn;
    };
    const Case cases[] = {
        {{3, 3, 3}, {3}},
        {{5, 5, 9, 9, 9}, {5, 9}},
        {{}, {}},
        {{1, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}},  // 9 distinct: any 8 of them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.candidates.size());
        Preferences::deleteAll();
        openMenuWithCandidates(c.candidates);
        const std::vector<int> got = slots();
        if (c.drawn.empty() && !c.candidates.empty()) {
            EXPECT_EQ(std::set<int>(got.begin(), got.end()).size(), 8u);
        } else {
            EXPECT_EQ(std::set<int>(got.begin(), got.end()), c.drawn);
            // The sets above would be equal even if a number were stored twice; comparing the
            // counts rules that out.
            EXPECT_EQ(got.size(), c.drawn.size());
        }
        EXPECT_EQ(Preferences::getString("Bonus24Time"), eng::Clock::format(kNow)) << "stamped all the same";
    }
}

TEST_F(LevelMenuTest, TheDaysSetLastsTwentyFourHoursFromItsStamp)
{
    struct Case {
        const char* what;
        std::optional<double> hoursAgo;  // none: a stamp that is not a date
        bool newDay;
    };
    const Case cases[] = {
        {"23 h 59 min", 23.0 + 59.0 / 60.0, false},
        {"exactly 24 h", 24.0, true},
        {"two days", 48.0, true},
        // A stamp later than now cannot tell the set's age: kept, it would
        // hold the set until the clock passes it, for ever for year 9999.
        {"clock set back a second before the stamp", -1.0 / 3600.0, true},
        {"clock set back an hour before the stamp", -1.0, true},
        {"unreadable stamp", std::nullopt, true},
        {"stamp on the last day of year 9999", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Preferences::deleteAll();
        // The two cases without an age are told apart by their text: "9999" in `what` selects the
        // far-future stamp, so rewording that case changes its input.
        if (c.hoursAgo) stampAgo(*c.hoursAgo);
        else if (std::string(c.what).find("9999") != std::string::npos)
            Preferences::setString("Bonus24Time", "9999-12-31 23:59:59");
        else Preferences::setString("Bonus24Time", "31/12/2026 10:00:00 PM");
        const std::string stamp = Preferences::getString("Bonus24Time");
        // The old set holds an unpaid level (3, index 2), a paid one (7, index 6) and one without
        // a button (90). "BonusUsed_150" belongs to none of them and shows whether clearing goes
        // beyond the set and the buttons.
        Preferences::setInt("Bonus_0", 3);
        Preferences::setInt("Bonus_1", 7);
        Preferences::setInt("Bonus_2", 90);  // outside the buttons
        Preferences::setInt("BonusUsed_2", 0);
        Preferences::setInt("BonusUsed_6", 1);
        Preferences::setInt("BonusUsed_150", 1);
        Preferences::setInt("CurrentBonusLevel", 2);
        Preferences::setInt("MXLVL", 44);
        eng::Log::startCapture();
        openMenu();
        EXPECT_EQ(eng::Log::capturedContains("ClearBonus executed - all bonus data cleared"), c.newDay);
        // Clearing comes before the draw, so a flag for index 2 or 6 may exist again as part of
        // the new set. The checks therefore use keys the fixture's draw cannot produce.
        if (c.newDay) {
            EXPECT_FALSE(Preferences::hasKey("CurrentBonusLevel"));
            EXPECT_FALSE(Preferences::hasKey("BonusUsed_150"));
            EXPECT_FALSE(Preferences::hasKey("BonusUsed_89"));
            const std::vector<int> got = slots();
            EXPECT_EQ(got.size(), 8u);
            for (int v : got)
                EXPECT_NE(std::find(kFixtureCandidates.begin(), kFixtureCandidates.end(), v), kFixtureCandidates.end());
            // The fixture's candidates all have buttons and their flags start again at 0, so each
            // of the eight drawn levels is marked, even one paid the day before.
            EXPECT_EQ(marked().size(), 8u);
            EXPECT_EQ(Preferences::getString("Bonus24Time"), eng::Clock::format(kNow));
        } else {
            // A kept set is left untouched, down to the slot without a button and the unrelated
            // flag.
            EXPECT_EQ(slots(), (std::vector<int>{3, 7, 90}));
            EXPECT_EQ(marked(), std::vector<int>{2}) << "the paid level 7 is not marked again";
            EXPECT_EQ(Preferences::getInt("CurrentBonusLevel"), 2);
            EXPECT_EQ(Preferences::getInt("BonusUsed_150"), 1);
            EXPECT_EQ(Preferences::getString("Bonus24Time"), stamp);
        }
        // The menu stays usable whatever the stamp said.
        frames(2);
        press(path(0));
        frames(1);
        release(path(0));
        frames(2);
        EXPECT_EQ(engine->scenes().activeIndex(), 2);
    }
    // The stamp written after an unreadable one reads back: the next opening keeps the set.
    const std::vector<int> set = slots();
    eng::Log::startCapture();
    // The last round stamped the set with the pinned time, so its age is zero here and it has to
    // be kept.
    openMenu();
    EXPECT_FALSE(eng::Log::capturedContains("ClearBonus"));
    EXPECT_EQ(slots(), set);
}

// The zone of the test's clock, set for one test and restored after it.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone)
    {
        // Copied into a string at once, as the pointer from getenv may no longer be valid after
        // setenv.
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // A variable that was not set before is removed again, because an empty TZ is not the same as
    // none. tzset is needed after either step for the C library to take up the change.
    ~ScopedZone()
    {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

// The 24 hours are counted on the wall clock: across a daylight-saving change
// the new set comes at the stamp's time of day, not an hour before or after.
// Europe/Berlin: 2027-03-28 02:00 CET becomes 03:00 CEST (a day of 23 hours),
// 2027-10-31 03:00 CEST becomes 02:00 CET (a day of 25 hours).
TEST_F(LevelMenuTest, TheDayIsCountedOnTheWallClockAcrossADaylightSavingChange)
{
    // Without the zone data the C library would fall back to UTC and the expected wall-clock texts
    // could not match.
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin"))
        GTEST_SKIP() << "no time zone data (package tzdata, installed by scripts/deps)";
    const ScopedZone zone("Europe/Berlin");
    // timegm reads the fields as UTC whatever TZ says, so the instants below do not depend on the
    // zone under test. tm counts years from 1900 and months from 0: March 2027 becomes 127 and 2.
    auto utc = [](int y, int mo, int d, int h, int mi, int s) {
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        tm.tm_sec = s;
        return int64_t(::timegm(&tm));
    };
    struct Case {
        const char* what;
        const char* stamp;
        int64_t now;
        const char* nowText;  // the wall clock at `now`, as the game reads it
        bool newDay;
    };
    // In spring the stamp is 11:30 UTC and 12:30 the next day is 10:30 UTC, 23 hours on. In autumn
    // it is 10:30 UTC and then 11:30 UTC, 25 hours on. A plain count of 86400 seconds would get
    // the first and third cases wrong.
    const Case cases[] = {
        {"spring: 23 h later, at the stamp's time", "2027-03-27 12:30:00", utc(2027, 3, 28, 10, 30, 0),
         "2027-03-28 12:30:00", true},
        {"spring: a second before", "2027-03-27 12:30:00", utc(2027, 3, 28, 10, 29, 59), "2027-03-28 12:29:59",
         false},
        {"autumn: 25 h later, a second before the stamp's time", "2027-10-30 12:30:00",
         utc(2027, 10, 31, 11, 29, 59), "2027-10-31 12:29:59", false},
        {"autumn: at the stamp's time", "2027-10-30 12:30:00", utc(2027, 10, 31, 11, 30, 0), "2027-10-31 12:30:00",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Clock::pin(c.now);
        // Confirms that the zone is in effect; without that, the cases would test ordinary days.
        ASSERT_EQ(eng::Clock::nowText(), c.nowText);
        Preferences::deleteAll();
        Preferences::setString("Bonus24Time", c.stamp);
        Preferences::setInt("Bonus_0", 3);
        Preferences::setInt("MXLVL", 44);
        eng::Log::startCapture();
        openMenu();
        EXPECT_EQ(eng::Log::capturedContains("ClearBonus executed - all bonus data cleared"), c.newDay);
        EXPECT_EQ(Preferences::getString("Bonus24Time"), c.newDay ? c.nowText : c.stamp);
        if (!c.newDay) {
            EXPECT_EQ(slots(), std::vector<int>{3});
        }
    }
}

TEST_F(LevelMenuTest, AContainerChildWithoutALevelButtonIsAFaultNotACrash)
{
    // Removes the level component from the third button, "Level 3", and makes that same level the
    // sole candidate, so the bonus script has to deal with the incomplete button too.
    openMenu([](nlohmann::json& scene) {
        for (auto& root : scene["objects"])
            if (root["name"] == "Canvas") root["children"][1]["children"][2]["components"].erase(1);
        menuComponent(scene, "Bounes_Script")["BounesLevel"] = {3};
    });
    frames(3);
    // Each of the three scripts goes through the buttons by itself, so each has to report its own
    // fault, and one failing must not keep the others from running.
    EXPECT_TRUE(eng::Log::capturedContains("Fault in Bounes_Script"));
    EXPECT_TRUE(eng::Log::capturedContains("Fault in Lock_Level"));
    EXPECT_TRUE(eng::Log::capturedContains("Fault in Manage_Mision_Meno"));
    EXPECT_EQ(level(1).This_Level, 1) << "the buttons before it are numbered";
}
