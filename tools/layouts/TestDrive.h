#pragma once
// One headless run of a layout in the game's driving scene, frame by frame, as
// the headless runner plays it: the input script's commands of a frame, then
// the frame at 1/60 s. Used by the autopilot (which writes win scripts) and by
// the tests that replay them, so both see exactly the same run.
#include "engine/app/InputScript.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace eng {
class Engine;
class SceneObject;
class ScriptRunner;
} // namespace eng
class Movement;
class Movement_Selct_Car;

namespace layouts {

class TestDrive {
public:
    enum class Outcome { Driving, Victory, Defeat };

    // `layout` is a template path under the data directory ("layouts/level01.json");
    // `carId` the garage's selected car (1 to 8); `sceneFile` another driving
    // scene than the build list's.
    TestDrive(const std::string& dataDir, const std::string& layout, eng::InputScript script = {}, int carId = 1,
              const std::string& sceneFile = {});
    ~TestDrive();

    bool ready() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Applies the script's commands of the next frame, runs it and reports the
    // selected car's flags (victory wins when both rose in one frame).
    Outcome step();
    // Steps until victory, defeat, the script's quit or `maxFrames` frames in all.
    Outcome run(int maxFrames, int* framesRun = nullptr);
    int frame() const { return frame_; }  // frames run so far

    // The selected car: the car selector picks it on the first frame.
    Movement& car() const;
    glm::vec3 carPosition() const;
    glm::vec3 carForward() const;
    glm::vec3 carVelocity() const;
    eng::Engine& engine() { return *engine_; }

    static constexpr float kFrameTime = 1.0f / 60.0f;

private:
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<eng::ScriptRunner> runner_;
    std::string error_;
    int frame_ = 0;
    // Found once and kept while they stand: a search walks the whole scene,
    // which would cost every frame more than the frame's own UI work.
    mutable eng::Ref<Movement_Selct_Car> selector_;
    eng::Ref<eng::SceneObject> victoryPanel_, defeatPanel_;
};

} // namespace layouts
