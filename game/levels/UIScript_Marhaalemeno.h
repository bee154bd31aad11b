#pragma once
// The level menu's pages: twenty level buttons at a time, previous and next
// page commands, the page kept under "PageLevel" (written, not saved: the
// level button's save takes it along), the coin balance, and the title card
// `Filter` hidden one second after the menu starts.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace eng {
class ClassRegistry;
class RtlText;
class SceneObject;
class Transform;
} // namespace eng

class UIScript_Marhaalemeno : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> transform_Parent_Marhale;  // the level-button container
    eng::Ref<eng::RtlText> txt_Coin;
    eng::Ref<eng::SceneObject> Filter;

    void Change_();
    void Left_panel();
    void Right_panel();

    static constexpr int32_t kButtonsPerPage = 20;
    // The next-page command stops here whatever the number of buttons.
    static constexpr int32_t kLastPage = 7;
    static constexpr float kFilterDelay = 1.0f;  // scaled seconds

    static void describe(eng::ClassRegistry& registry);

protected:
    void onStart() override;

private:
    void HideObject();

    std::vector<eng::Ref<eng::Transform>> List_Marhale;  // entry i: the button of level index i
    int32_t Lent_Panel = 0;                               // current page, from "PageLevel"
};
