// The garage's purchases, selection, mirror, panel opener and car browser on a
// fixture garage, with the store backed by a scratch file so that "saved" and
// "stored but unsaved" can be told apart.
#include "tests/game/GameFixture.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Scenes.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/Text.h"
#include "game/Coins.h"
#include "game/garage/BuySystem.h"
#include "game/garage/ControlShop.h"
#include "game/garage/ShopMenuLoader.h"
#include "game/garage/Shop_Cars.h"
#include "game/vehicle/CarSystem.h"
#include "tests/support/TempDir.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

using namespace test;
using eng::Preferences;

namespace {
// Drives the garage through button clicks and calls by name, then compares up to three records of
// the outcome: the component fields, the store in memory and the file on disk. The fixture points
// the process's preferences at a scratch file, so a test seeds keys first, then loads the scene,
// whose components pick them up, and runs frames so the mirror can copy the selection into its own
// keys. A value can be right in memory and still be absent from the file, which is why many checks
// come in pairs. The last test uses the shipped garage and driving scenes instead of the fixture
// one.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
} // namespace

// Gives each test its own preferences file and the lookups into the fixture garage. The store is
// opened in the constructor, before a test body seeds keys or loads a scene.
class GarageTest : public GameTest {
protected:
    GarageTest() { Preferences::instance().open((dir_ / "prefs.json").string()); }
    ~GarageTest() override { engine.reset(); }  // the store's last save, before the folder goes

    // The integer under `key` in the file, as the last save wrote it.
    std::optional<std::int32_t> saved(const std::string& key)
    {
        // Waits only for writes already asked for. It must not save by itself, or the tests that
        // expect a stored but unsaved value to be absent from the file would fail.
        Preferences::instance().flush();
        std::ifstream in(dir_ / "prefs.json");
        if (!in) return std::nullopt;
        // With exceptions turned off, a half-written or malformed file gives a discarded value
        // instead of throwing, and the next line reports it as a missing key.
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        // A missing key comes back as nullopt, not 0, so comparing the result with 0 also demands
        // that the key was really written.
        if (doc.is_discarded() || !doc.contains("int") || !doc["int"].contains(key)) return std::nullopt;
        return doc["int"][key].get<std::int32_t>();
    }

    // Loads the fixture garage and lets its components run. Keys must be seeded before this call;
    // calling it again starts the scene over on whatever the store then holds.
    void open(int frameCount = 1)
    {
        load("garage.json");
        frames(frameCount);
    }
    // These helpers look the component up on every call, so they stay right after a test has
    // opened the garage a second time.
    BuySystem& shop() { return comp<BuySystem>("Shop"); }
    ControlShop& mirror() { return comp<ControlShop>("Mirror"); }
    Shop_Cars& browser() { return comp<Shop_Cars>("Browser"); }
    bool shown(const std::string& path) { return obj(path).activeSelf(); }
    std::string car(int n) { return "Canvas/Car" + std::to_string(n) + "/"; }
    // Select button and mark of every car, and the buy buttons of 2..8.
    void expectCars(int selected, std::initializer_list<int> owned)
    {
        // Car 1 counts as owned without being listed, since it has no buy button and no purchase
        // key.
        auto isOwned = [&](int n) { return n == 1 || std::find(owned.begin(), owned.end(), n) != owned.end(); };
        for (int n = 1; n <= 8; ++n) {
            SCOPED_TRACE("car " + std::to_string(n));
            // A car shows its mark, its select button or its buy button, one at a time. With car 3
            // selected and 3 and 5 owned, car 3 shows the mark, cars 1 and 5 show Select, and the
            // rest show Buy.
            EXPECT_EQ(shown(car(n) + "Selected" + std::to_string(n)), n == selected);
            EXPECT_EQ(shown(car(n) + "Select" + std::to_string(n)), isOwned(n) && n != selected);
            if (n >= 2) {
                EXPECT_EQ(shown(car(n) + "Buy" + std::to_string(n)), !isOwned(n));
            }
        }
    }

    // Must stay declared above dir_, which refers into it: members are initialised in declaration
    // order, and the constructor body already uses dir_.
    testsupport::TempDir tmp_{"clearance-garage"};
    const std::filesystem::path& dir_ = tmp_.path();
};

TEST(Coins, AddingSaturatesAtBothEndsInsteadOfWrapping)
{
    struct Case {
        std::int32_t balance;
        std::int64_t amount;
        std::int32_t want;
    };
    // The amount is 64 bits wide while balance and result are 32. kMax - 5 plus 10000 would pass
    // the top and stops at kMax; kMin + 10000 and kMax - 12000 show that a balance at a limit can
    // still move away from it.
    const Case cases[] = {{0, 150, 150},         {3000, -5000, -2000},   {kMax - 5, 10000, kMax}, {kMax, 50, kMax},
                          {kMin + 5, -5000, kMin}, {kMin, -1, kMin},     {kMin, 10000, kMin + 10000},
                          {kMax, -12000, kMax - 12000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " + " << c.amount);
        EXPECT_EQ(addCoins(c.balance, c.amount), c.want);
    }
}

TEST_F(GarageTest, EmptyStoreShowsNoCoinsAndCarOneSelectedAndTheMirrorSavesIt)
{
    open(2);
    EXPECT_EQ(shop().MainCoin, 0);
    EXPECT_EQ(comp<eng::Text>("Canvas/Coins").text(), "0");
    expectCars(1, {});
    EXPECT_EQ(mirror().CheckSelected, 1);
    EXPECT_EQ(mirror().CheckCar1, 1);
    // The zeros are part of the check: the mirror has to write a key for all eight cars, not just
    // for the selected one.
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(saved("CheckCar" + std::to_string(n)), n == 1 ? 1 : 0) << n;
    EXPECT_EQ(saved("LastCheckSelected"), 1);
    EXPECT_FALSE(shown("Canvas/Insufficient"));
}

TEST_F(GarageTest, APurchaseChargesTheListPriceOrIsRefusedWithTheNotice)
{
    struct Case {
        std::int32_t balance;
        bool bought;
    };
    // Car 6 costs 500, so these are the exact price, one coin short, and the largest balance,
    // where only the price may come off.
    for (const Case c : {Case{500, true}, Case{499, false}, Case{kMax, true}}) {
        SCOPED_TRACE(testing::Message() << "balance " << c.balance);
        // Clears the purchase left by the previous round; otherwise car 6 would already be owned
        // when the 499 case tries to buy it.
        Preferences::deleteAll();
        Preferences::setInt("Coin", c.balance);
        Preferences::save();
        open();
        click(car(6) + "Buy6");
        const std::int32_t left = c.bought ? c.balance - 500 : c.balance;
        EXPECT_EQ(shop().MainCoin, left);
        EXPECT_EQ(comp<eng::Text>("Canvas/Coins").text(), std::to_string(left));
        EXPECT_EQ(Preferences::getInt("Coin"), left);
        EXPECT_EQ(Preferences::getInt("UnBuy6"), c.bought ? 1 : 0);
        EXPECT_EQ(shop().UnBuy6, c.bought ? 1 : 0);
        EXPECT_EQ(shown("Canvas/Insufficient"), !c.bought);
        expectCars(1, c.bought ? std::initializer_list<int>{6} : std::initializer_list<int>{});
        // A purchase is saved at once; a refused one saves nothing.
        EXPECT_EQ(saved("Coin"), left);
        // getInt above reads 0 for a key that does not exist, so only the file shows that a
        // refusal did not store UnBuy6 at all.
        EXPECT_EQ(saved("UnBuy6"), c.bought ? std::optional<std::int32_t>(1) : std::nullopt);
    }
}

// What was paid for is in the file as soon as the purchase is made: a kill
// right after it (no quit notification, no other save) loses nothing.
TEST_F(GarageTest, APurchaseIsInTheFileAtOnceWithoutAnOrderlyQuit)
{
    Preferences::setInt("Coin", 2000);
    Preferences::save();
    open();
    click(car(2) + "Buy2");
    EXPECT_EQ(saved("UnBuy2"), 1);
    // Car 2 costs 1500, which leaves 500 of the 2000.
    EXPECT_EQ(saved("Coin"), 500);

    // A second store on the same file, as the next run would open it.
    const std::string file = Preferences::instance().path();
    // Any pending write has to reach the file before it is opened again, or the second store could
    // read the older contents.
    Preferences::instance().flush();
    Preferences::instance().open(file);
    open();
    expectCars(1, {2});
    EXPECT_EQ(shop().MainCoin, 500);
}

// The coin-adjust commands still store unsaved; the next save by anyone,
// the orderly quit included, makes them stick.
TEST_F(GarageTest, AnUnsavedCoinAdjustSticksWithTheOrderlyQuit)
{
    Preferences::setInt("Coin", 2000);
    open();
    click("Canvas/PlusCoin");
    // PlusCoin adds 10000 to the 2000. This has to be checked before the quit, or the final check
    // could pass on a save made by the click.
    ASSERT_NE(saved("Coin"), 12000);
    engine->applicationQuit();
    EXPECT_EQ(saved("Coin"), 12000);
}

TEST_F(GarageTest, SelectingAnOwnedCarStoresSavesAndIsMirroredByTheNextFrame)
{
    // Ownership is seeded straight into the store, so the test depends on neither prices nor the
    // purchase path.
    Preferences::setInt("UnBuy3", 1);
    Preferences::setInt("UnBuy5", 1);
    open();
    click(car(3) + "Select3");
    EXPECT_EQ(saved("CheckSelected"), 3);
    // Despite the name, UnSelectN is 1 for the selected car and 0 for the others.
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(saved("UnSelect" + std::to_string(n)), n == 3 ? 1 : 0) << n;
    expectCars(3, {3, 5});
    EXPECT_EQ(mirror().CheckSelected, 3);
    // The mirror already holds the new selection, but its per-car flags and their saved copies are
    // only required after this further frame.
    frames(1);
    EXPECT_EQ(mirror().CheckCar3, 1);
    EXPECT_EQ(mirror().CheckCar1, 0);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(saved("CheckCar" + std::to_string(n)), n == 3 ? 1 : 0) << n;
    EXPECT_EQ(saved("LastCheckSelected"), 3);

    // Back to car 1: its select button was shown again and works.
    click(car(1) + "Select1");
    frames(1);
    expectCars(1, {3, 5});
    EXPECT_EQ(saved("CheckSelected"), 1);
    EXPECT_EQ(saved("LastCheckSelected"), 1);
}

TEST_F(GarageTest, AStoredSelectionOutsideTheCarsShowsNoMark)
{
    // Cars run from 1 to 8, so 9 matches none. The number is neither clamped nor replaced by car
    // 1: the mirror passes it on as it is, all eight flags become 0, and every owned car offers
    // its select button.
    Preferences::setInt("CheckSelected", 9);
    Preferences::setInt("UnBuy4", 1);
    open();
    for (int n = 1; n <= 8; ++n) EXPECT_FALSE(shown(car(n) + "Selected" + std::to_string(n))) << n;
    EXPECT_TRUE(shown(car(1) + "Select1"));
    EXPECT_TRUE(shown(car(4) + "Select4"));
    EXPECT_FALSE(shown(car(2) + "Select2"));
    EXPECT_EQ(mirror().CheckSelected, 9);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(saved("CheckCar" + std::to_string(n)), 0) << n;
    EXPECT_EQ(saved("LastCheckSelected"), 9);
}

TEST_F(GarageTest, CoinAdjustCommandsGoNegativeRefuseEveryPurchaseAndSaturate)
{
    Preferences::setInt("Coin", 3000);
    open();
    // MinusCoin takes 5000, so 3000 becomes -2000; the balance is not held at zero.
    click("Canvas/MinusCoin");
    EXPECT_EQ(shop().MainCoin, -2000);
    EXPECT_EQ(Preferences::getInt("Coin"), -2000);
    EXPECT_EQ(comp<eng::Text>("Canvas/Coins").text(), "-2000");
    EXPECT_EQ(saved("Coin"), 3000);  // as the mirror saved it on its first frame
    for (int n = 2; n <= 8; ++n) click(car(n) + "Buy" + std::to_string(n));
    EXPECT_TRUE(shown("Canvas/Insufficient"));
    EXPECT_EQ(shop().MainCoin, -2000);
    expectCars(1, {});

    // Sets the field directly, without the store, because the command works from the component's
    // balance. One above the minimum, less 5000, must stop at the minimum; the same is done at the
    // top with PlusCoin.
    shop().MainCoin = kMin + 1;
    click("Canvas/MinusCoin");
    EXPECT_EQ(Preferences::getInt("Coin"), kMin);
    shop().MainCoin = kMax - 1;
    click("Canvas/PlusCoin");
    EXPECT_EQ(Preferences::getInt("Coin"), kMax);
    EXPECT_EQ(comp<eng::Text>("Canvas/Coins").text(), std::to_string(kMax));
}

TEST_F(GarageTest, TagsAreComparedExactly)
{
    // Far more than car 6 costs, so a purchase that fails here fails because of the tag and not
    // the balance.
    Preferences::setInt("Coin", 100000);
    open();
    // Covers wrong case, a trailing space, numbers outside the cars for sale and the other
    // command's tag.
    for (const char* tag : {"Buy6", "buy6 ", "buy1", "buy9", "", "select3"}) {
        SCOPED_TRACE(tag);
        eng::SceneObject& button = obj(car(6) + "Buy6");
        button.setTag(tag);
        // Calls the command by its registered name and hands it the retagged button, the object
        // whose tag decides what is bought.
        engine->classes().call(shop(), "Buysystem", eng::Ref<eng::SceneObject>(button));
        EXPECT_EQ(shop().MainCoin, 100000);
        EXPECT_EQ(shop().UnBuy6, 0);
    }
    for (const char* tag : {"Select3", "select0", "select9", "buy3"}) {
        SCOPED_TRACE(tag);
        eng::SceneObject& button = obj(car(3) + "Select3");
        button.setTag(tag);
        engine->classes().call(shop(), "SelectSystem", eng::Ref<eng::SceneObject>(button));
        // nullopt means that no selection was written, which a default of 1 read through getInt
        // could hide.
        EXPECT_EQ(saved("CheckSelected"), std::nullopt);
        EXPECT_EQ(mirror().CheckSelected, 1);
    }
}

TEST_F(GarageTest, TheMirrorRewritesWhenItsLastKeyGoesMissing)
{
    Preferences::setInt("CheckSelected", 4);
    open(2);
    EXPECT_EQ(saved("LastCheckSelected"), 4);
    // The selection itself does not change, so the missing key is the only reason for the mirror
    // to write again. CheckCar4 is set to a wrong 0 so that finding 1 in the file proves the flags
    // were rewritten too.
    Preferences::deleteKey("LastCheckSelected");
    Preferences::setInt("CheckCar4", 0);
    frames(1);
    EXPECT_EQ(Preferences::getInt("LastCheckSelected"), 4);
    EXPECT_EQ(saved("CheckCar4"), 1);
    EXPECT_EQ(mirror().CheckCar4, 1);
}

TEST_F(GarageTest, TheOpenerShowsItsPanelOnlyWhenAskedAndLowersTheRequest)
{
    // The request is a static flag that outlives the scene, so it can be raised before loading.
    // The opener lowers it once used, and the second load therefore leaves the panel hidden.
    ShopMenuLoader::OpenShopMenu = true;
    open();
    EXPECT_TRUE(shown("Canvas/ShopMenu"));
    EXPECT_FALSE(ShopMenuLoader::OpenShopMenu);
    open();
    EXPECT_FALSE(shown("Canvas/ShopMenu"));
}

TEST_F(GarageTest, TheBrowserWrapsAtBothEndsLogsItsPositionAndShowsTheDefaultPrices)
{
    open();
    // Positions count from 0, unlike car ids. Exactly one car and one button of the eight may be
    // shown, and the name and price must belong to the same position.
    auto expectShown = [&](int pos, const std::string& price) {
        SCOPED_TRACE("position " + std::to_string(pos));
        EXPECT_EQ(browser().position(), pos);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(shown("Turntable/Show" + std::to_string(i)), i == pos) << i;
            EXPECT_EQ(shown("Turntable/Button" + std::to_string(i)), i == pos) << i;
        }
        EXPECT_EQ(comp<eng::RtlText>("Canvas/CarName").text(), "Name " + std::to_string(pos));
        EXPECT_EQ(comp<eng::RtlText>("Canvas/CarPrice").text(), price);
    };
    expectShown(0, "0");
    eng::ClassRegistry& reg = engine->classes();
    // One step back from 0 wraps to 7, and the step forward after it wraps from 7 to 0.
    reg.call(browser(), "Mines_Lenght");
    expectShown(7, "19800");
    // Looks at the newest log line, so it has to follow the step it belongs to before anything
    // else logs.
    EXPECT_EQ(eng::Log::captured().back(), "7");
    reg.call(browser(), "Plus_Lenght");
    expectShown(0, "0");
    EXPECT_EQ(eng::Log::captured().back(), "0");
    for (int i = 0; i < 3; ++i) reg.call(browser(), "Plus_Lenght");
    expectShown(3, "5000");
    EXPECT_EQ(eng::Log::captured().back(), "3");
}

// The shipped garage: browse to car 3, buy it, select it; the driving scene
// that loads next shows that car.
TEST_F(GarageTest, TheCarBoughtAndSelectedInTheGarageIsTheCarOfTheNextRun)
{
    Preferences::setInt("Coin", 3000);
    // This is the shipped scene, where the shop sits on the object "Garage", so the fixture's
    // open() and shop() do not apply.
    ASSERT_TRUE(engine->scenes().loadNow(1)) << ::testing::PrintToString(eng::Log::captured());
    frames(1);
    // The browser starts on car 1, so two steps reach car 3.
    click("Canvas/CarNext");
    click("Canvas/CarNext");
    EXPECT_TRUE(shown("Turntable/Car3"));
    EXPECT_EQ(comp<eng::RtlText>("Canvas/Price/Value").text(), std::to_string(BuySystem::priceOf(3)));
    click("Canvas/Panel3/Buy3");
    EXPECT_EQ(comp<BuySystem>("Garage").MainCoin, 3000 - BuySystem::priceOf(3));
    click("Canvas/Panel3/Select3");
    EXPECT_TRUE(shown("Canvas/Panel3/Selected3"));
    EXPECT_EQ(saved("CheckSelected"), 3);

    // Every position of the browser shows the price a purchase of that car charges.
    for (int id = 4; id <= 8; ++id) {
        click("Canvas/CarNext");
        EXPECT_EQ(comp<eng::RtlText>("Canvas/Price/Value").text(), std::to_string(BuySystem::priceOf(id))) << id;
    }

    // Nothing is handed over directly; the selection reaches the driving scene through the store.
    ASSERT_TRUE(engine->scenes().loadNow(2)) << ::testing::PrintToString(eng::Log::captured());
    frames(1);
    CarSystem* cars = eng::Scenes::findFirst<CarSystem>();
    ASSERT_NE(cars, nullptr);
    // The car-model switch's objects by car id.
    const eng::Ref<eng::SceneObject>* byId[8] = {&cars->g206, &cars->Parse, &cars->g405, &cars->l90,
                                                 &cars->Dena, &cars->prid,  &cars->Smand, &cars->mazda};
    // Checks all eight, so a second model left active beside car 3 fails as well.
    for (int id = 1; id <= 8; ++id) EXPECT_EQ((*byId[id - 1])->activeSelf(), id == 3) << "car id " << id;
}
