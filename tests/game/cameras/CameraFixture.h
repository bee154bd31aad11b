#pragma once
// The cameras fixture (tests/game/fixtures/cameras.json): a follow camera on
// a target, its lock manager, two lock controls "Canvas/Pad" and
// "Canvas/Pad2", a widget without handlers "Canvas/Plain", the slider
// "Canvas/Gear" (its value-changed binding locks the camera, so a test can
// see it fire) and a sweeping object "Sweeper". Raw fingers use small ids.
#include "tests/game/GameFixture.h"

#include "engine/input/Input.h"
#include "game/cameras/CameraFBI.h"

namespace test {

class CameraTest : public GameTest {
protected:
    static constexpr glm::vec2 kOpen{640, 380};  // no widget there

    void loadCameras() { load("cameras.json"); }
    CameraFBI& cam() { return comp<CameraFBI>("Main Camera"); }

    void down(int64_t finger, glm::vec2 at) { touch(finger, eng::TouchPhase::Began, at); }
    void move(int64_t finger, glm::vec2 at) { touch(finger, eng::TouchPhase::Moved, at); }
    void up(int64_t finger, glm::vec2 at) { touch(finger, eng::TouchPhase::Ended, at); }
};

} // namespace test
