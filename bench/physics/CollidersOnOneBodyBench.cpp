// N box colliders under one object: as children of one rigid body (one
// compound), and the same tree without the body (N static colliders). Each
// iteration builds the scene, runs its first frame (where the physics is
// built) and tears it down; a second family times the frames that follow.
// Both should grow linearly in N.
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsClasses.h"
#include "engine/physics/RigidBody.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace eng;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;  // a frame with exactly one physics step, which builds the bodies

struct World {
    std::unique_ptr<Engine> engine;

    // sameObject: every collider a component of the one object (centres
    // spread), else each on its own child object.
    World(int colliders, bool withBody, bool sameObject)
    {
        engine = std::make_unique<Engine>();
        Log::setStdout(false);
        registerPhysicsClasses(engine->classes());
        auto scene = std::make_unique<Scene>("bench", 0);
        SceneObject& ground = scene->addRoot(std::make_unique<SceneObject>("Ground"));
        ground.transform().setLocalPosition({0, -1, 0});
        ground.addComponent<BoxCollider>().size = {2000, 2, 2000};
        SceneObject& root = scene->addRoot(std::make_unique<SceneObject>("Pile"));
        root.transform().setLocalPosition({0, 2, 0});
        if (withBody) root.addComponent<RigidBody>().mass = 1000.0f;
        // A flat grid of small boxes, so the pile lands and rests on the ground.
        const int side = 128;
        for (int i = 0; i < colliders; ++i) {
            const glm::vec3 at{0.25f * float(i % side), 0.0f, 0.25f * float(i / side)};
            SceneObject& c = sameObject ? root : root.adoptChild(std::make_unique<SceneObject>("Box"));
            BoxCollider& box = c.addComponent<BoxCollider>();
            box.size = {0.2f, 0.2f, 0.2f};
            if (sameObject) box.center = at;
            else c.transform().setLocalPosition(at);
        }
        engine->scenes().swapIn(std::move(scene));
    }
};

// Building, the first frame and the teardown; the first frame is reported on its own.
void buildFrameTeardown(benchmark::State& state, bool withBody)
{
    const int n = static_cast<int>(state.range(0));
    const bool sameObject = state.range(1) != 0;
    using Clock = std::chrono::steady_clock;
    double firstFrame = 0.0;
    long runs = 0;
    for (auto _ : state) {
        World w(n, withBody, sameObject);
        const auto t0 = Clock::now();
        w.engine->runFrame(kStep);
        firstFrame += std::chrono::duration<double>(Clock::now() - t0).count();
        ++runs;
    }
    state.counters["first_frame_ms"] = firstFrame * 1e3 / double(runs);
    state.counters["first_frame_us_per_collider"] = n ? firstFrame * 1e6 / double(runs) / n : 0.0;
}

void BM_CollidersOnOneBody(benchmark::State& state) { buildFrameTeardown(state, true); }
void BM_CollidersWithoutBody(benchmark::State& state) { buildFrameTeardown(state, false); }

// The frames after the first, the physics already built.
void laterFrames(benchmark::State& state, bool withBody)
{
    World w(static_cast<int>(state.range(0)), withBody, state.range(1) != 0);
    w.engine->runFrame(kStep);
    for (auto _ : state) w.engine->runFrame(kFrame);
}

void BM_CollidersOnOneBodyLaterFrame(benchmark::State& state) { laterFrames(state, true); }
void BM_CollidersWithoutBodyLaterFrame(benchmark::State& state) { laterFrames(state, false); }

} // namespace

BENCHMARK(BM_CollidersOnOneBody)
    ->ArgNames({"colliders", "same_object"})
    ->ArgsProduct({{0, 1000, 4000, 8000, 16000}, {1, 0}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollidersWithoutBody)
    ->ArgNames({"colliders", "same_object"})
    ->ArgsProduct({{0, 1000, 4000, 8000, 16000}, {1, 0}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollidersOnOneBodyLaterFrame)
    ->ArgNames({"colliders", "same_object"})
    ->ArgsProduct({{0, 1000, 4000, 16000}, {1, 0}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollidersWithoutBodyLaterFrame)
    ->ArgNames({"colliders", "same_object"})
    ->ArgsProduct({{0, 1000, 4000, 16000}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
