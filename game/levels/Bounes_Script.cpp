#include "game/levels/Bounes_Script.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Fault.h"
#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/ScreenRect.h"
#include "game/PrefKeys.h"
#include "game/levels/Mision_Clic_UI_Script.h"

#include <algorithm>
#include <set>

using namespace eng;

void Bounes_Script::describe(ClassRegistry& r)
{
    r.add<Bounes_Script>("Bounes_Script")
        .field("Parent_Mision", &Bounes_Script::Parent_Mision)
        .field("list_Mision", &Bounes_Script::list_Mision)
        .field("BounesLevel", &Bounes_Script::BounesLevel);
}

void Bounes_Script::onCreate()
{
    list_Mision.clear();
    Transform& container = *Parent_Mision;
    for (size_t i = 0; i < container.childCount(); ++i)
        list_Mision.emplace_back(container.child(i).getComponent<Mision_Clic_UI_Script>());
    CheckBonus();
}

void Bounes_Script::CheckBonus()
{
    if (!Preferences::hasKey(prefkeys::kBonusTime)) {
        ActivateBonus();
        SaveTime();
        return;
    }
    const std::string stamp = Preferences::getString(prefkeys::kBonusTime);
    // The age is the difference of the two wall-clock readings, so a day of
    // daylight-saving change still draws at the time of day of the stamp.
    const std::optional<int64_t> drawnAt = Clock::wallSeconds(stamp);
    const std::optional<int64_t> now = Clock::wallSeconds(Clock::nowText());
    const char* unreadable = !drawnAt ? "is not a date and time"
                             : now && *drawnAt > *now ? "is later than now"
                                                      : nullptr;
    if (unreadable) {
        // Written in another form, edited, or stamped by a clock since set
        // back: start a new day rather than keep a set whose age nobody can
        // tell (a stamp in the future would hold it for ever).
        Log::format("Bonus24Time \"{}\" {}; the bonus levels are drawn anew", stamp, unreadable);
        ClearBonus();
        ActivateBonus();
        SaveTime();
        return;
    }
    const double ageHours = now ? double(*now - *drawnAt) / 3600.0 : 0.0;
    if (ageHours >= kPeriodHours) {
        ClearBonus();
        ActivateBonus();
        SaveTime();
    } else {
        LoadBonus();
    }
}

void Bounes_Script::ActivateBonus()
{
    // Drawing stops once every distinct candidate is in: a list with repeated
    // numbers would otherwise keep drawing for a ninth or a missing one forever.
    const std::set<int32_t> distinct(BounesLevel.begin(), BounesLevel.end());
    const size_t wanted = std::min<size_t>(kSlots, distinct.size());
    std::vector<int32_t> drawn;
    while (drawn.size() < wanted) {
        const int32_t v = BounesLevel[size_t(Random::range(0, int(BounesLevel.size())))];
        if (std::find(drawn.begin(), drawn.end(), v) != drawn.end()) continue;
        drawn.push_back(v);
        const int k = int(drawn.size()) - 1;
        const int64_t i = int64_t(v) - 1;
        Preferences::setInt(prefkeys::bonusSlot(k), v);
        Preferences::setInt(prefkeys::bonusUsed(i), 0);
        if (i >= 0 && i < int64_t(list_Mision.size())) {
            Log::line(std::to_string(i));
            mark(size_t(i));
        }
    }
    Preferences::save();
}

void Bounes_Script::SaveTime()
{
    Preferences::setString(prefkeys::kBonusTime, Clock::nowText());
    Preferences::save();
}

void Bounes_Script::LoadBonus()
{
    for (int k = 0; k < kSlots; ++k) {
        if (!Preferences::hasKey(prefkeys::bonusSlot(k))) continue;
        const int64_t i = int64_t(Preferences::getInt(prefkeys::bonusSlot(k))) - 1;
        if (Preferences::getInt(prefkeys::bonusUsed(i)) == 0 && i >= 0 &&
            i < int64_t(list_Mision.size()))
            mark(size_t(i));
    }
}

void Bounes_Script::ClearBonus()
{
    for (int k = 0; k < kSlots; ++k) {
        if (!Preferences::hasKey(prefkeys::bonusSlot(k))) continue;
        const int64_t i = int64_t(Preferences::getInt(prefkeys::bonusSlot(k))) - 1;
        Preferences::deleteKey(prefkeys::bonusSlot(k));
        Preferences::deleteKey(prefkeys::bonusUsed(i));
    }
    for (int i = 0; i < kClearedFlags; ++i) Preferences::deleteKey(prefkeys::bonusUsed(i));
    Preferences::deleteKey(prefkeys::kArmedBonus);
    Preferences::save();
    Log::line("ClearBonus executed - all bonus data cleared");
}

void Bounes_Script::mark(size_t i)
{
    Mision_Clic_UI_Script& button =
        need(list_Mision[i].get(), "a level button (Mision_Clic_UI_Script) on a bonus level's child of the container");
    button.Is_Bounes = true;
    Mision_Clic_UI_Script::badgeRect(button.object()).setAnchoredPosition(Mision_Clic_UI_Script::kBadgePosition);
    button.object().child(1).setActive(true);
}
