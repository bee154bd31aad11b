#pragma once
// The bonus manager: once every 24 hours, counted from the stamp
// "Bonus24Time", it draws up to eight bonus levels of the day from the
// candidates in `BounesLevel` (level numbers, index + 1) into "Bonus_0" to
// "Bonus_7" and marks their level buttons with the badge. Within the 24 hours
// every opening of the menu marks the same set's unpaid levels again; the
// first opening after them clears the day's data (paid flags of indices 0 to
// 199 and the armed bonus level included) and draws anew. The age is the
// difference of the wall-clock readings of the stamp and of now; a stamp that
// cannot be read, or is later than now, starts a new day too. Runs once, when
// the component is created.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace eng {
class ClassRegistry;
class Transform;
} // namespace eng

class Mision_Clic_UI_Script;

class Bounes_Script : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> Parent_Mision;                  // the level-button container
    std::vector<eng::Ref<Mision_Clic_UI_Script>> list_Mision;  // entry i: the button of level index i
    std::vector<int32_t> BounesLevel;                           // candidate level numbers, expected distinct

    static constexpr int kSlots = 8;
    static constexpr double kPeriodHours = 24.0;
    static constexpr int kClearedFlags = 200;  // "BonusUsed_0" to "BonusUsed_199"

    static void describe(eng::ClassRegistry& registry);

protected:
    void onCreate() override;

private:
    void CheckBonus();
    void ActivateBonus();
    void SaveTime();
    void LoadBonus();
    void ClearBonus();
    // Marks entry i (0 <= i < list_Mision.size()) as a bonus level and shows its badge.
    void mark(size_t i);
};
