// The garage's eight cars as the driving scene holds them: one template
// per car id over the base car, each of its own look and tuning, and each
// drives the first level to the goal on the pedal alone.
#include "tools/layouts/TestDrive.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "game/vehicle/Movement.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

class CarTemplates : public ::testing::Test {
protected:
    void SetUp() override { eng::Log::setStdout(false); }
    void TearDown() override { eng::Log::setStdout(true); }
};

TEST_F(CarTemplates, EachCarIdHasItsOwnLookAndTuningAndWinsTheStraightOnThePedal)
{
    std::set<std::tuple<float, float, float>> colours;
    std::set<std::pair<float, float>> tunings;
    for (int id = 1; id <= 8; ++id) {
        SCOPED_TRACE("car id " + std::to_string(id));
        layouts::TestDrive drive(CLEARANCE_ASSETS, "layouts/level01.json", eng::InputScript::parse("1 key down Up\n", "pedal"),
                                 id);
        ASSERT_TRUE(drive.ready()) << drive.error();
        drive.step();
        Movement& car = drive.car();
        EXPECT_EQ(car.object().name(), "Car" + std::to_string(id));
        EXPECT_TRUE(car.object().activeInHierarchy());
        EXPECT_GE(car.Max_Speed, 6.0f);
        EXPECT_LE(car.Max_Speed, 20.0f);
        auto* body = car.object().find("Body");
        ASSERT_NE(body, nullptr);
        const glm::vec4 c = body->getComponent<eng::Renderer>()->color;
        colours.insert({c.r, c.g, c.b});
        tunings.insert({car.object().getComponent<eng::RigidBody>()->mass, car.Max_Speed});
        int frames = 0;
        EXPECT_EQ(drive.run(15 * 60, &frames), layouts::TestDrive::Outcome::Victory) << "frame " << frames;
    }
    EXPECT_EQ(colours.size(), 8u) << "two cars share a body colour";
    EXPECT_EQ(tunings.size(), 8u) << "two cars share mass and speed";
}

} // namespace
