/*
 * Runs the garage's shop: loads the balance, owned cars and selection from the store, then handles
 * the buy and select widgets. A clicked widget's tag names the car, and the member tables turn
 * that number into the matching flag and widgets. Fields hold the live state, and each change is
 * written to the store as well. showSelection derives the Select widgets and marks from that
 * state, so it must run after the flags are up to date.
 */
#include "game/garage/BuySystem.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"
#include "game/Coins.h"
#include "game/PrefKeys.h"
#include "game/garage/ControlShop.h"

#include <string>

using namespace eng;

namespace {

using Flag = std::int32_t BuySystem::*;
using Object = Ref<SceneObject> BuySystem::*;

// Indexed by car id; entries for car 1 (never bought) are empty.
constexpr Flag kOwned[9] = {nullptr,           nullptr,           &BuySystem::UnBuy2, &BuySystem::UnBuy3,
                            &BuySystem::UnBuy4, &BuySystem::UnBuy5, &BuySystem::UnBuy6, &BuySystem::UnBuy7,
                            &BuySystem::UnBuy8};
// Entry n belongs to car n and entry 0 is null, so loops over this table start at 1, while those
// over kOwned and kBuy start at 2. Going through a null entry would be undefined behaviour.
constexpr Flag kSelection[9] = {nullptr,
                                &BuySystem::UnSelect1,
                                &BuySystem::UnSelect2,
                                &BuySystem::UnSelect3,
                                &BuySystem::UnSelect4,
                                &BuySystem::UnSelect5,
                                &BuySystem::UnSelect6,
                                &BuySystem::UnSelect7,
                                &BuySystem::UnSelect8};
constexpr Object kBuy[9] = {nullptr,         nullptr,         &BuySystem::Buy2, &BuySystem::Buy3, &BuySystem::Buy4,
                            &BuySystem::Buy5, &BuySystem::Buy6, &BuySystem::Buy7, &BuySystem::Buy8};
constexpr Object kSelect[9] = {nullptr,
                               &BuySystem::Select1,
                               &BuySystem::Select2,
                               &BuySystem::Select3,
                               &BuySystem::Select4,
                               &BuySystem::Select5,
                               &BuySystem::Select6,
                               &BuySystem::Select7,
                               &BuySystem::Select8};
constexpr Object kMark[9] = {nullptr,
                             &BuySystem::Selected1,
                             &BuySystem::Selected2,
                             &BuySystem::Selected3,
                             &BuySystem::Selected4,
                             &BuySystem::Selected5,
                             &BuySystem::Selected6,
                             &BuySystem::Selected7,
                             &BuySystem::Selected8};
// By car id; the order of the tag comparison is car 2 to 8.
constexpr std::int32_t kPrice[9] = {0, 0, 1500, 2500, 4000, 8500, 500, 5500, 12000};

// Builds both field names and tags, and case tells them apart: "Buy3" is a field, "buy3" a tag.
std::string key(const char* prefix, int n) { return prefix + std::to_string(n); }

} // namespace

// Gives 0 for car 1 and for any id outside the table, so 0 does not prove that the car exists.
std::int32_t BuySystem::priceOf(int carId) { return carId >= 2 && carId <= 8 ? kPrice[carId] : 0; }

void BuySystem::describe(ClassRegistry& r)
{
    auto b = r.add<BuySystem>("BuySystem");
    b.field("Check", &BuySystem::Check)
        .field("CoinTXT", &BuySystem::CoinTXT)
        .field("MainCoin", &BuySystem::MainCoin)
        .field("Insufficient", &BuySystem::Insufficient);
    for (int n = 2; n <= 8; ++n) b.field(key("UnBuy", n), kOwned[n]);
    for (int n = 1; n <= 8; ++n) b.field(key("UnSelect", n), kSelection[n]);
    for (int n = 2; n <= 8; ++n) b.field(key("Buy", n), kBuy[n]);
    for (int n = 1; n <= 8; ++n) b.field(key("Select", n), kSelect[n]);
    for (int n = 1; n <= 8; ++n) b.field(key("Selected", n), kMark[n]);
    b.op("Buysystem", &BuySystem::Buysystem)
        .op("SelectSystem", &BuySystem::SelectSystem)
        .op("PlusCoin", &BuySystem::PlusCoin)
        .op("MInuscoin", &BuySystem::MInuscoin);
}

void BuySystem::onStart()
{
    MainCoin = Preferences::getInt(prefkeys::kCoin, 0);
    for (int n = 2; n <= 8; ++n) this->*kOwned[n] = Preferences::getInt(prefkeys::carBought(n), 0);
    for (int n = 1; n <= 8; ++n) this->*kSelection[n] = Preferences::getInt(prefkeys::carSelected(n), 0);
    // Buy widgets of cars not owned are left as the scene set them.
    for (int n = 2; n <= 8; ++n)
        if (this->*kOwned[n] == 1) {
            (this->*kBuy[n])->setActive(false);
            (this->*kSelect[n])->setActive(true);
        }
    LoadSelectedCar();
}

// Rewritten every frame, so a change made to MainCoin from outside, such as AdsReward's payment,
// shows without a call.
void BuySystem::onUpdate() { CoinTXT->setText(std::to_string(MainCoin)); }

void BuySystem::LoadSelectedCar() { showSelection(Preferences::getInt(prefkeys::kSelectedCar, 1)); }

// Rebuilds the whole display instead of patching the last one. With cars 2 and 5 owned and 5
// selected, Select1, Select2 and the mark Selected5 end up active.
void BuySystem::showSelection(std::int32_t c)
{
    for (int n = 1; n <= 8; ++n) (this->*kMark[n])->setActive(false);
    Select1->setActive(true);
    for (int n = 2; n <= 8; ++n) (this->*kSelect[n])->setActive(this->*kOwned[n] == 1);
    // A number outside 1 to 8 would index past the tables' cars; it leaves no car marked.
    if (c < 1 || c > 8) return;
    (this->*kSelect[c])->setActive(false);
    (this->*kMark[c])->setActive(true);
}

void BuySystem::Buysystem(Ref<SceneObject> Click)
{
    const std::string& tag = Click->tag();
    int n = 0;
    for (int id = 2; id <= 8 && n == 0; ++id)
        if (tag == key("buy", id)) n = id;
    // A tag that matches no car for sale changes nothing.
    if (n == 0) return;
    const std::int32_t price = kPrice[n];
    // A balance equal to the price is enough: 1500 coins buy car 2 and leave 0. A refused purchase
    // only raises the panel.
    if (MainCoin < price) {
        Insufficient->setActive(true);
        return;
    }
    // The price is widened to 64 bits before it is negated and added.
    MainCoin = addCoins(MainCoin, -std::int64_t(price));
    storeCoins();
    (this->*kBuy[n])->setActive(false);
    this->*kOwned[n] = 1;
    // Balance and ownership are both set before the one save below, so they reach the file
    // together. Buying does not select the car.
    Preferences::setInt(prefkeys::carBought(n), 1);
    (this->*kSelect[n])->setActive(true);
    // Paid for: it must survive a crash or a kill, not only an orderly quit.
    Preferences::save();
}

void BuySystem::SelectSystem(Ref<SceneObject> Select)
{
    const std::string& tag = Select->tag();
    for (int n = 1; n <= 8; ++n)
        if (tag == key("select", n)) {
            SetSelectedCar(n);
            return;
        }
}

void BuySystem::SetSelectedCar(std::int32_t CarNumber)
{
    // The live copy in Check and the stored number change together.
    Check->CheckSelected = CarNumber;
    Preferences::setInt(prefkeys::kSelectedCar, CarNumber);
    // All eight flags are rewritten, so at most one is 1 and the previous car's flag is cleared in
    // the fields and in the store.
    for (int n = 1; n <= 8; ++n) this->*kSelection[n] = n == CarNumber ? 1 : 0;
    for (int n = 1; n <= 8; ++n) Preferences::setInt(prefkeys::carSelected(n), this->*kSelection[n]);
    showSelection(CarNumber);
    Preferences::save();
}

void BuySystem::PlusCoin()
{
    MainCoin = addCoins(MainCoin, 10000);
    storeCoins();
}

void BuySystem::MInuscoin()
{
    // No balance check here, unlike Buysystem, so the result may be negative.
    MainCoin = addCoins(MainCoin, -5000);
    storeCoins();
}

// Sets the value without saving; Buysystem calls Preferences::save itself once ownership is set
// too.
void BuySystem::storeCoins() { Preferences::setInt(prefkeys::kCoin, MainCoin); }
