#pragma once
// The player's level progress across scenes: the current and the highest
// unlocked level index (stored under "LVL" and "MXLVL"), the level layouts in
// level order, and the layout instance of the current level under the run
// controller of the driving scene. A single instance: the first one created
// registers and survives scene loads; a later copy destroys its own object.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <vector>

namespace eng {
class ClassRegistry;
class SceneObject;
class Transform;
} // namespace eng

class LevelManager : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> tr_parent_Marhele;  // never read
    int32_t Level = 0;      // current level index, 0-based
    int32_t Max_Level = 0;  // highest unlocked level index
    // The registered single instance; read and written only by the manager.
    static inline eng::Ref<LevelManager> levelManager_Inctan;
    bool Is_Bounes = false;  // never read
    eng::Ref<eng::Transform> Marhale_Parent;  // run controller the last instance went under
    int32_t BonusLevel = -1;  // never read

    static constexpr int32_t kBonusCoins = 200;
    static constexpr int32_t kLevelUpCoins = 150;

    // Clamps the index into the layout list and replaces the layout instance.
    void ActivateLevel(int32_t index);
    // Completes the current level: coins, bonus, next level, stored progress.
    void LevelUp();
    // Stores "LVL" and "MXLVL" as they are in memory, and saves.
    void Save_LevelManager();

    // For tests and tools: the layout list and the instance made last.
    const std::vector<eng::Ref<eng::Transform>>& layouts() const { return Marahel; }
    eng::SceneObject* currentInstance() const;

    static void describe(eng::ClassRegistry& registry);

protected:
    void onCreate() override;
    void onStart() override;

private:
    eng::Routine DelayInit();

    std::vector<eng::Ref<eng::Transform>> Marahel;  // entry i: the template of level index i
    eng::Ref<eng::SceneObject> currentLevel;
};
