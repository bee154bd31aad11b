// The menu scene as shipped: one level button per layout, and a press on
// "Level 1" plays level index 0 in the driving scene.
#include "tests/game/GameFixture.h"

#include "engine/core/Scenes.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Ui.h"
#include "game/levels/Mision_Clic_UI_Script.h"
#include "game/run/LevelManagar.h"
#include "tools/levelmenu/LevelButtons.h"

#include <fstream>
#include <sstream>

using namespace test;

namespace {

// An asset that cannot be opened gives an empty string; the test then fails on the content instead
// of on an exception.
std::string readAsset(const std::string& relative)
{
    std::ifstream in(std::string(CLEARANCE_ASSETS) + "/" + relative);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

TEST(MenuSceneData, CommittedButtonsMatchTheLayoutList)
{
    // Parsed with exceptions off: broken or empty text becomes a discarded value, and the check on
    // `count` can name the file at fault.
    const auto manager = nlohmann::json::parse(readAsset(tools::LevelButtons::kLevelManagerFile), nullptr, false);
    const auto count = tools::LevelButtons::layoutCount(manager);
    ASSERT_TRUE(count.has_value()) << tools::LevelButtons::kLevelManagerFile << " has no layout list";
    // Compares the text character by character, so even a change of formatting in the committed
    // file counts as a difference.
    EXPECT_EQ(readAsset(tools::LevelButtons::kFile), tools::LevelButtons::text(tools::LevelButtons::container(*count)))
        << "the layouts changed: run the level_buttons target and commit " << tools::LevelButtons::kFile;
}

// Sets no build list of its own, unlike the fixture-based level menu tests, so index 0 here is the
// shipped menu.
class MenuSceneTest : public GameTest {};

TEST_F(MenuSceneTest, LevelOneFromTheMenuPlaysLevelIndexZero)
{
    ASSERT_TRUE(engine->scenes().loadNow(0)) << ::testing::PrintToString(eng::Log::captured());
    frames(2);
    LevelManager& manager = eng::need(eng::Scenes::findFirst<LevelManager>(), "a level manager");
    const auto& layouts = manager.layouts();
    ASSERT_FALSE(layouts.empty());
    eng::SceneObject& container = obj("Canvas/LevelMenu/Buttons");
    // The loop below takes the child position as the level index, so the counts have to agree
    // before names and numbers are compared.
    ASSERT_EQ(container.childCount(), layouts.size()) << "one level button per layout";
    for (size_t i = 0; i < container.childCount(); ++i) {
        eng::SceneObject& b = container.child(i);
        SCOPED_TRACE(b.name());
        EXPECT_EQ(b.name(), "Level " + std::to_string(i + 1));
        // The ASSERTs in this loop guard the accesses after them: the component is dereferenced
        // next, and child(1) needs at least two children.
        ASSERT_NE(b.getComponent<Mision_Clic_UI_Script>(), nullptr);
        EXPECT_EQ(b.getComponent<Mision_Clic_UI_Script>()->This_Level, int(i));
        ASSERT_GE(b.childCount(), 2u);
        EXPECT_EQ(b.child(1).name(), "Badge");
        EXPECT_NE(dynamic_cast<eng::ScreenRect*>(&b.child(1).transform()), nullptr);
    }
    for (const char* name : {"PagePrev", "PageNext", "LoadingPanel", "GarageButton", "MenuFreeCoins"})
        EXPECT_NE(eng::Scenes::findObject(name), nullptr) << name;

    // Index 0 would also be the value of an untouched manager. Starting from 3 makes the final
    // check prove that the press wrote it.
    manager.Level = 3;  // a level chosen earlier in this run
    frames(60);         // the title card is gone
    EXPECT_FALSE(obj("Canvas/LevelMenu/Filter").activeSelf());
    press("Canvas/LevelMenu/Buttons/Level 1");
    frames(1);
    release("Canvas/LevelMenu/Buttons/Level 1");
    frames(3);
    EXPECT_EQ(engine->scenes().activeIndex(), 2);
    // The manager is looked up again because the active scene has changed since the first lookup.
    EXPECT_EQ(eng::need(eng::Scenes::findFirst<LevelManager>(), "a level manager").Level, 0);
}

// The title card covers the menu for its first second but takes no touch: a
// press on "Level 1" while it shows starts the level.
TEST_F(MenuSceneTest, LevelOneUnderTheTitleCardStartsTheLevel)
{
    ASSERT_TRUE(engine->scenes().loadNow(0)) << ::testing::PrintToString(eng::Log::captured());
    // Ten frames are enough for the menu to be running but far fewer than the card's second, which
    // the next line confirms.
    frames(10);
    ASSERT_TRUE(obj("Canvas/LevelMenu/Filter").activeInHierarchy()) << "the card still shows";
    // The press has to go through the active filter to the button beneath it; if the filter caught
    // it, the active index would stay at 0.
    press("Canvas/LevelMenu/Buttons/Level 1");
    frames(1);
    release("Canvas/LevelMenu/Buttons/Level 1");
    frames(3);
    EXPECT_EQ(engine->scenes().activeIndex(), 2);
    EXPECT_EQ(eng::need(eng::Scenes::findFirst<LevelManager>(), "a level manager").Level, 0);
}
