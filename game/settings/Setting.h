#pragma once
// The menu settings panel: the global sound switch (through the sound
// manager) and steering mode 1 or 2 (stored under "ModeFarmun" as 1 or 2),
// each shown by one of two indicators. Reads the store only on its first frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace eng {
class ClassRegistry;
class SceneObject;
} // namespace eng

class Setting : public eng::Behaviour {
public:
    // Indicators; each may be left empty.
    eng::Ref<eng::SceneObject> SedaOn, SedaOff;
    eng::Ref<eng::SceneObject> Farmun1, Farmun2;

    void ClickSedaOn();
    void ClickSedaOff();
    void SelectFarmun1();
    void SelectFarmun2();

    static void describe(eng::ClassRegistry& registry);

protected:
    void onStart() override;

private:
    void clickSeda(bool on);
    void selectFarmun(int32_t mode);
    void ApplySoundUI();
    void ApplyFarmun();

    bool soundOn = false;
    int32_t farmunMode = 0;  // 1 or 2 once loaded
};
