/*
 * Checks that a debug line drawn while drawing is off creates no module, and that a ray drawn
 * while it is on is gone after one frame.
 */
#include "CoreFixture.h"

#include "engine/core/DebugDraw.h"

using namespace test;

class DebugDrawTest : public EngineTest {};

TEST_F(DebugDrawTest, DebugLinesAreFreeWhenOffAndLastOneFrame)
{
    eng::DebugDraw::line({0, 0, 0}, {1, 0, 0}, {1, 0, 0, 1});
    EXPECT_EQ(engine->findModule<eng::DebugDraw>(), nullptr) << "off: nothing is even created";
    eng::DebugDraw::setEnabled(true);
    eng::DebugDraw::ray({0, 0, 0}, {0, 1, 0}, {0, 1, 0, 1});
    EXPECT_EQ(engine->module<eng::DebugDraw>().lines().size(), 1u);
    frames(1);
    EXPECT_TRUE(engine->module<eng::DebugDraw>().lines().empty());
}
