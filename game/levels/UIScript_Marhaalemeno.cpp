/*
 * Splits the level buttons into pages by showing one run of kButtonsPerPage children and hiding
 * the rest. The page number is restored from the store on the first frame, and Change_ writes it
 * back on each redraw without saving the store itself. The step operations change the page by one
 * within its limits and then redraw.
 */
#include "game/levels/UIScript_Marhaalemeno.h"

#include "engine/core/ClassRegistry.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/RtlText.h"
#include "game/PrefKeys.h"

#include <algorithm>
#include <string>

using namespace eng;

void UIScript_Marhaalemeno::describe(ClassRegistry& r)
{
    r.add<UIScript_Marhaalemeno>("UIScript_Marhaalemeno")
        .field("transform_Parent_Marhale", &UIScript_Marhaalemeno::transform_Parent_Marhale)
        .field("Lent_Panel", &UIScript_Marhaalemeno::Lent_Panel)
        .field("txt_Coin", &UIScript_Marhaalemeno::txt_Coin)
        .field("Filter", &UIScript_Marhaalemeno::Filter)
        .op("Change_", &UIScript_Marhaalemeno::Change_)
        .op("Left_panel", &UIScript_Marhaalemeno::Left_panel)
        .op("Right_panel", &UIScript_Marhaalemeno::Right_panel)
        .op("HideObject", &UIScript_Marhaalemeno::HideObject);
}

void UIScript_Marhaalemeno::onStart()
{
    Lent_Panel = Preferences::getInt(prefkeys::kLevelPage);
    txt_Coin->setText(std::to_string(Preferences::getInt(prefkeys::kCoin)));
    Transform& container = *transform_Parent_Marhale;
    for (size_t i = 0; i < container.childCount(); ++i) List_Marhale.push_back(&container.child(i));
    // The button list must be filled before this call, since Change_ works only on that list.
    Change_();
    // The name has to match the method registered in describe.
    invoke("HideObject", kFilterDelay);
}

void UIScript_Marhaalemeno::Change_()
{
    Preferences::setInt(prefkeys::kLevelPage, Lent_Panel);
    // Hiding all buttons first means the previous page need not be known.
    for (const auto& button : List_Marhale) button->object().setActive(false);
    // 64-bit, and no index below 0: a page read from an edited store may be
    // negative or huge, and then shows no button.
    const int64_t count = int64_t(List_Marhale.size());
    // Page 0 starts at button 0 and page 2 at twice kButtonsPerPage. For page -1 the end comes out
    // as 0, so the loop below does not run; a last page that is only partly filled stops at count.
    const int64_t first = int64_t(Lent_Panel) * kButtonsPerPage;
    const int64_t end = std::min(first + kButtonsPerPage, count);
    for (int64_t i = std::max<int64_t>(first, 0); i < end; ++i) List_Marhale[size_t(i)]->object().setActive(true);
}

void UIScript_Marhaalemeno::Left_panel()
{
    // At page 0 or below nothing is stepped, but the page is still redrawn. A stored page beyond
    // the last comes back one page per call.
    if (Lent_Panel > 0) {
        --Lent_Panel;
        Preferences::setInt(prefkeys::kLevelPage, Lent_Panel);
    }
    Change_();
}

void UIScript_Marhaalemeno::Right_panel()
{
    // From a negative stored page this climbs by one per call until buttons appear at page 0.
    if (Lent_Panel < kLastPage) {
        ++Lent_Panel;
        Preferences::setInt(prefkeys::kLevelPage, Lent_Panel);
    }
    Change_();
}

void UIScript_Marhaalemeno::HideObject() { Filter->setActive(false); }
