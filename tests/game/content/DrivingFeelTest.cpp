// The driving scene's touch wheel as shipped: a small sweep steers a little, a
// half turn is full lock, and a released wheel is straight again within 0.3 s.
#include "tests/game/GameFixture.h"

#include "engine/core/Scenes.h"
#include "game/vehicle/Farmun.h"

#include <glm/trigonometric.hpp>

#include <cmath>

using namespace test;

class DrivingFeel : public GameTest {};

TEST_F(DrivingFeel, TheWheelSteersPreciselyAndIsStraightSoonAfterRelease)
{
    ASSERT_TRUE(engine->scenes().loadNow(2)) << ::testing::PrintToString(eng::Log::captured());
    frames(2);
    Farmun& wheel = comp<Farmun>("Canvas/Wheel");
    const glm::vec2 c = centerOf("Canvas/Wheel");
    auto at = [&](float degrees) {  // a point on the rim, 0 straight above, counter-clockwise positive
        const float r = glm::radians(degrees);
        return c + 80.0f * glm::vec2(-std::sin(r), std::cos(r));
    };
    touch(7, eng::TouchPhase::Began, at(0));
    frames(1);
    for (float a = 5; a <= 30; a += 5) {
        touch(7, eng::TouchPhase::Moved, at(a));
        frames(1);
    }
    EXPECT_GT(wheel.steerValue, 0.05f) << "a 30 degree sweep steers left";
    EXPECT_LT(wheel.steerValue, 0.35f) << "and only a little";
    for (float a = 40; a <= 200; a += 10) {
        touch(7, eng::TouchPhase::Moved, at(a));
        frames(1);
    }
    EXPECT_NEAR(wheel.steerValue, 1.0f, 1e-3f) << "a half turn is full lock";
    touch(7, eng::TouchPhase::Ended, at(200));
    int n = 0;
    while (std::abs(wheel.steerValue) > 0.02f && n < 120) {
        frames(1);
        ++n;
    }
    EXPECT_LE(n, 18) << "straight within 0.3 s of the release";
}
