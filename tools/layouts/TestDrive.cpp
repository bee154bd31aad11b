/*
 * Sets up one headless engine with in-memory preferences, the driving scene and the wanted layout,
 * then plays frames until a win, a loss, the script's quit or a frame limit. The constructor only
 * records a failure in the error text, so a caller has to check ready() before stepping. Each step
 * feeds the script's commands to the engine, runs one frame, and then reads the outcome from the
 * selected car's flags or the result panels. The selector and the panels are cached between frames
 * and looked up again when the cached object no longer fits.
 */
#include "tools/layouts/TestDrive.h"

#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Preferences.h"
#include "game/GameClasses.h"
#include "game/PrefKeys.h"
#include "game/SceneIndex.h"
#include "game/run/LevelManagar.h"
#include "game/vehicle/Movement.h"
#include "game/vehicle/Movement_Selct_Car.h"

namespace layouts {

namespace {
// The panel named so, searched for again only once the one found is gone.
bool panelShown(eng::Ref<eng::SceneObject>& found, const char* name)
{
    eng::SceneObject* o = found.get();
    // A renamed object counts as gone too. While no object has the name, the search runs on each
    // call.
    if (!o || o->destroyPending() || o->name() != name) found = o = eng::Scenes::findObject(name);
    return o && o->activeInHierarchy();
}
} // namespace

TestDrive::TestDrive(const std::string& dataDir, const std::string& layout, eng::InputScript script, int carId,
                     const std::string& sceneFile)
{
    engine_ = std::make_unique<eng::Engine>(dataDir);
    engine_->module<eng::Preferences>().openInMemory();
    eng::CommandLine options;
    options.headless = true;
    eng::App::setUp(*engine_, options, registerGameClasses);
    // The choice has to be stored before the first frame, when the selector picks its car. Car 1
    // writes nothing.
    if (carId != 1) eng::Preferences::setInt(prefkeys::kSelectedCar, carId);
    runner_ = std::make_unique<eng::ScriptRunner>(std::move(script));
    const bool loaded = sceneFile.empty() ? engine_->scenes().loadNow(sceneindex::kDriving)
                                          : engine_->scenes().loadFileNow(sceneFile);
    if (!loaded) {
        error_ = "the driving scene does not load";
        return;
    }
    eng::SceneObject* t = engine_->scenes().templateObject(layout);
    if (!t) {
        error_ = "the layout " + layout + " does not load";
        return;
    }
    // As a level button does: the level manager's current level is the
    // layout's index before the driving scene's first frame.
    if (auto* manager = engine_->scenes().findFirst<LevelManager>()) {
        const auto& list = manager->layouts();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] && &list[i]->object() == t) {
                // Layouts are matched by template object, and the index counts from 0: the third
                // entry sets Level to 2.
                manager->Level = int32_t(i);
                return;
            }
        error_ = "the level manager does not list " + layout;
        return;
    }
    // A driving scene without the run flow: the layout goes in by hand.
    if (eng::SceneObject* inline_ = engine_->scenes().active()->find("Layout")) engine_->scenes().destroy(*inline_);
    engine_->scenes().instantiate(*t, nullptr);
}

// Defined here because the header only forward-declares the engine and the runner, and unique_ptr
// needs the complete types to delete them.
TestDrive::~TestDrive() = default;

Movement& TestDrive::car() const
{
    Movement_Selct_Car* selector = selector_.get();
    if (!selector || selector->object().destroyPending() || !selector->object().activeInHierarchy())
        selector_ = selector = engine_->scenes().findFirst<Movement_Selct_Car>();
    // Callers get a reference, so a missing selector can only be reported by throwing.
    if (!selector) throw std::runtime_error("the driving scene has no car selector");
    return selector->selected();
}

glm::vec3 TestDrive::carPosition() const { return car().object().transform().position(); }
glm::vec3 TestDrive::carForward() const { return car().object().transform().forward(); }
glm::vec3 TestDrive::carVelocity() const
{
    auto* rb = car().object().getComponent<eng::RigidBody>();
    return rb ? rb->velocity() : glm::vec3(0.0f);
}

TestDrive::Outcome TestDrive::step()
{
    // The frame number is passed before it is raised, so the first step applies the commands of
    // frame 0.
    runner_->apply(*engine_, frame_++);
    engine_->runFrame(kFrameTime);
    const Movement& m = car();
    if (m.bol_Victory || panelShown(victoryPanel_, "VictoryPanel")) return Outcome::Victory;
    if (m.bol_Dead || panelShown(defeatPanel_, "DefeatPanel")) return Outcome::Defeat;
    return Outcome::Driving;
}

// The limit counts earlier step() calls as well: after 100 steps, run(150) drives at most 50 more.
// Driving as the result means the limit or the script's quit came first.
TestDrive::Outcome TestDrive::run(int maxFrames, int* framesRun)
{
    Outcome o = Outcome::Driving;
    while (frame_ < maxFrames && o == Outcome::Driving && !runner_->quitRequested()) o = step();
    if (framesRun) *framesRun = frame_;
    return o;
}

} // namespace layouts
