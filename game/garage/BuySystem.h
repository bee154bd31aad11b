#pragma once
// The garage's purchases and selection. It holds the live coin balance from
// its first frame on (shown in CoinTXT every frame), sells cars 2 to 8 at the
// fixed price list, selects an owned car as the one to drive, and shows for
// each car id its buy button, its select button or its selected mark.
//
// Stored: "Coin" and "UnBuy2".."UnBuy8" after a purchase, saved; "Coin" after
// the coin-adjust commands, unsaved (the next save by anyone makes it stick);
// "CheckSelected" and "UnSelect1".."UnSelect8" after a selection, saved.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace eng {
class ClassRegistry;
class SceneObject;
class Text;
} // namespace eng
class ControlShop;

class BuySystem : public eng::Behaviour {
public:
    eng::Ref<ControlShop> Check;  // told each new selection
    eng::Ref<eng::Text> CoinTXT;
    // Public: the rewarded ad adds its payment here directly.
    std::int32_t MainCoin = 0;
    eng::Ref<eng::SceneObject> Insufficient;  // shown on a refused purchase; nothing here hides it
    // Ownership flags by car id: 1 when owned. Car 1 is always owned.
    std::int32_t UnBuy2 = 0, UnBuy3 = 0, UnBuy4 = 0, UnBuy5 = 0, UnBuy6 = 0, UnBuy7 = 0, UnBuy8 = 0;
    // One-hot copy of the selected car id; no decision reads them.
    std::int32_t UnSelect1 = 0, UnSelect2 = 0, UnSelect3 = 0, UnSelect4 = 0, UnSelect5 = 0, UnSelect6 = 0,
                 UnSelect7 = 0, UnSelect8 = 0;
    eng::Ref<eng::SceneObject> Buy2, Buy3, Buy4, Buy5, Buy6, Buy7, Buy8;
    eng::Ref<eng::SceneObject> Select1, Select2, Select3, Select4, Select5, Select6, Select7, Select8;
    eng::Ref<eng::SceneObject> Selected1, Selected2, Selected3, Selected4, Selected5, Selected6, Selected7,
        Selected8;

    // What a purchase of car id 2..8 charges; 0 for any other id.
    static std::int32_t priceOf(int carId);

    // Bound to each buy button, passing the button: buys the car its tag ("buy2".."buy8") names.
    void Buysystem(eng::Ref<eng::SceneObject> Click);
    // Bound to each select button, passing the button: selects the car its tag ("select1".."select8") names.
    void SelectSystem(eng::Ref<eng::SceneObject> Select);
    // Coin-adjust commands: +10000 and -5000, stored unsaved.
    void PlusCoin();
    void MInuscoin();

    static void describe(eng::ClassRegistry& registry);

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void LoadSelectedCar();
    void SetSelectedCar(std::int32_t CarNumber);
    // Select buttons and marks for selected car c (any value; outside 1..8 shows no mark).
    void showSelection(std::int32_t c);
    void storeCoins();
};
