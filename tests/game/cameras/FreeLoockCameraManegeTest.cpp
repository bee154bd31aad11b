// Free-look targeting: the rig on the manager's object follows and looks at
// the follow point of the car selector's selected index.
#include "tests/game/GameFixture.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/OrbitRig.h"
#include "game/cameras/FreeLoock_Camera_Manege.h"
#include "game/vehicle/Movement.h"
#include "game/vehicle/Movement_Selct_Car.h"

using namespace test;

namespace {
// Car object names by the selector's index, not by the stored id. The list fills the manager's
// follow points and also names the expected one, so its order has to match the selector's.
const char* kCarIndexOrder[8] = {"g206", "prid", "Parse", "g405", "l90", "Smand", "Dena", "mazda"};
}

class FreeLookTest : public GameTest {
protected:
    // A rig made after the load as the last root object, wired like the
    // driving scene's (follow points: the cars themselves).
    FreeLoock_Camera_Manege& addRig(const std::string& name)
    {
        // The object goes into the scene that is loaded now, and the cars and the selector are
        // looked up there, so load() has to come first.
        eng::SceneObject& o = engine->scenes().createObject(name);
        o.addComponent<eng::OrbitRig>();
        auto& m = o.addComponent<FreeLoock_Camera_Manege>();
        for (const char* car : kCarIndexOrder) m.transforms_Car_Postion.emplace_back(&obj(std::string("Cars/") + car).transform());
        m.movement_Selct_Car = &comp<Movement_Selct_Car>("Controls");
        return m;
    }
};

TEST_F(FreeLookTest, RigAimsAtTheSelectedCarsFollowPoint)
{
    struct Case {
        int storedId;  // 0: nothing stored
        int index;
    };
    // The stored id is not simply the index plus one: id 6 selects index 1 and id 5 selects index
    // 6. With nothing stored the index is 0.
    const Case cases[] = {{0, 0}, {6, 1}, {5, 6}, {8, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "CheckSelected " << c.storedId);
        eng::Preferences::deleteAll();
        if (c.storedId) eng::Preferences::setInt("CheckSelected", c.storedId);
        load();
        // Every case loads the scene again, so the rig is made anew each time, and a frame has to
        // run before its targets are checked.
        addRig("FreeLookRig");
        frames(1);
        auto& rig = comp<eng::OrbitRig>("FreeLookRig");
        // The index is asserted first, so that a wrong choice by the selector is not mistaken for
        // a rig that aims at the wrong car.
        ASSERT_EQ(comp<Movement_Selct_Car>("Controls").Lent_Movement, c.index);
        const eng::Transform* point = &obj(std::string("Cars/") + kCarIndexOrder[c.index]).transform();
        EXPECT_EQ(rig.follow.get(), point);
        EXPECT_EQ(rig.lookAt.get(), point);
    }
}

TEST_F(FreeLookTest, AMissingRigOrEntryIsAFaultAndTheFrameGoesOn)
{
    eng::Preferences::setInt("CheckSelected", 8);  // car index 7
    load();
    auto& short_ = addRig("ShortList");
    // Three entries leave only the indices 0 to 2, so the selected index 7 falls outside the list.
    short_.transforms_Car_Postion.resize(3);
    eng::SceneObject& bare = engine->scenes().createObject("NoRig");
    // This manager has a selector but no OrbitRig on its object, which is the second fault.
    bare.addComponent<FreeLoock_Camera_Manege>().movement_Selct_Car = &comp<Movement_Selct_Car>("Controls");
    frames(2);
    // The bad index leaves the rig without a target instead of giving it some other car. Both
    // faults are reported in the log, and the selected car is still active after two frames.
    EXPECT_FALSE(comp<eng::OrbitRig>("ShortList").follow);
    EXPECT_TRUE(eng::Log::capturedContains("index 7 is outside FreeLoock_Camera_Manege.transforms_Car_Postion"));
    EXPECT_TRUE(eng::Log::capturedContains("OrbitRig"));
    EXPECT_TRUE(comp<Movement_Selct_Car>("Controls").selected().object().activeSelf()) << "the scene runs on";
}
