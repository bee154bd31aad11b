/*
 * Keeps the player's level index and turns it into a layout in the scene. The first instance loads
 * the stored progress and subscribes to scene loads; after each load it waits a frame and
 * activates the current level. LevelUp only changes numbers and storage, so the new layout appears
 * at the next activation, usually through a scene reload.
 */
#include "game/run/LevelManagar.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/prefs/Preferences.h"
#include "game/Coins.h"
#include "game/PrefKeys.h"
#include "game/run/Marhale_Manage.h"

#include <algorithm>
#include <limits>
#include <string>

using namespace eng;

void LevelManager::describe(ClassRegistry& r)
{
    r.add<LevelManager>("LevelManager")
        .field("tr_parent_Marhele", &LevelManager::tr_parent_Marhele)
        .field("Marahel", &LevelManager::Marahel)
        .field("Level", &LevelManager::Level)
        .field("Max_Level", &LevelManager::Max_Level)
        .field("Is_Bounes", &LevelManager::Is_Bounes)
        .field("Marhale_Parent", &LevelManager::Marhale_Parent)
        .field("BonusLevel", &LevelManager::BonusLevel)
        .op("LevelUp", &LevelManager::LevelUp)
        .op("Save_LevelManager", &LevelManager::Save_LevelManager);
}

void LevelManager::onCreate()
{
    if (levelManager_Inctan) {
        // A copy (its scene loaded again): the registered one keeps the progress.
        Scenes::destroy(object());
        return;
    }
    levelManager_Inctan = this;
    Scenes::keepAcrossLoads(object());
    Level = Preferences::getInt(prefkeys::kLevel, 0);
    Max_Level = Preferences::getInt(prefkeys::kMaxLevel, 0);
    Preferences::save();
    // Registered after the early return above, so a copy never spawns layouts.
    Scenes::onSceneLoaded(*this, [this](Scene&, LoadMode) { startRoutine(DelayInit()); });
}

eng::SceneObject* LevelManager::currentInstance() const { return currentLevel.get(); }

void LevelManager::onStart() { ActivateLevel(Level); }

Routine LevelManager::DelayInit()
{
    co_await nextFrame();
    ActivateLevel(Level);
}

// Clamps only in memory: with three layouts, Level 3 becomes 2 while the stored value stays 3. An
// empty list leaves Level as it was.
void LevelManager::ActivateLevel(int32_t index)
{
    if (Marahel.empty()) return;
    const int32_t last = int32_t(Marahel.size()) - 1;
    Level = std::clamp(index, 0, last);
    // Removed before the search for a run controller, so a scene without one ends up with no
    // layout.
    if (SceneObject* old = currentLevel.get()) Scenes::destroy(*old);
    Marhale_Manage* run = Scenes::findFirst<Marhale_Manage>();
    if (!run) return;
    Marhale_Parent = &run->transform();
    // An empty entry is a fault of the scene: it stops here, after the clamp.
    const Transform& layout = *Marahel[size_t(Level)];
    currentLevel = &Scenes::instantiate(layout.object(), &*Marhale_Parent);
}

void LevelManager::LevelUp()
{
    int32_t coins = Preferences::getInt(prefkeys::kCoin, 0);
    const int32_t b = Preferences::getInt(prefkeys::kArmedBonus, -1);
    const std::string usedKey = prefkeys::bonusUsed(b);
    const int32_t used = Preferences::getInt(usedKey, 0);
    Log::format("Checking Bonus \u2192 CurrentBonusLevel: {0} | Level: {1} | BonusUsed: {2}", b, Level, used);

    // The bonus counts for the level being completed or the one before it: at Level 5, 5 and 4
    // match, 3 and 6 do not. The -1 test is needed because at Level 0 an unset bonus would equal
    // Level - 1. The 64-bit subtraction cannot overflow.
    const bool armed = b != -1 && (b == Level || int64_t(b) == int64_t(Level) - 1);
    if (armed && used == 0) {
        coins = addCoins(coins, kBonusCoins);
        // The flag is kept per bonus level, so arming the same one again pays nothing.
        Preferences::setInt(usedKey, 1);
        Preferences::deleteKey(prefkeys::kArmedBonus);
        Log::line(">>> BONUS GIVEN for level " + std::to_string(b));
    }

    if (Level < std::numeric_limits<int32_t>::max()) ++Level;
    // Only passing the highest level pays: Level 4 with Max_Level 4 becomes 5 and 5 and asks for
    // 150 coins, while Level 2 with Max_Level 5 becomes 3 and pays nothing.
    if (Level > Max_Level) {
        if (Max_Level < std::numeric_limits<int32_t>::max()) ++Max_Level;
        coins = addCoins(coins, kLevelUpCoins);
    }
    Preferences::setInt(prefkeys::kCoin, coins);
    Preferences::setInt(prefkeys::kLevel, Level);
    Preferences::setInt(prefkeys::kMaxLevel, Max_Level);
    Preferences::save();
}

void LevelManager::Save_LevelManager()
{
    Preferences::setInt(prefkeys::kLevel, Level);
    Preferences::setInt(prefkeys::kMaxLevel, Max_Level);
    Preferences::save();
}
