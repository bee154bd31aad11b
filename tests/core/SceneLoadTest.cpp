/*
 * Loads scenes from a temporary data folder and checks in which frame the change and its follow-up
 * steps happen. load() and loadAsync() only take a request that later frames carry out, while
 * loadNow() and loadFileNow() finish before they return. Keeper stays alive from scene to scene
 * and is known through a static reference, and Runner2 looks for it after a load; both push events
 * for the tests to read.
 */
#include "CoreFixture.h"

#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace test;
using Events = std::vector<std::string>;

namespace {

std::string at() { return " F" + std::to_string(eng::Time::frameCount()); }

// A single instance that survives loads and acts one frame after each load.
class Keeper : public eng::Behaviour {
public:
    static eng::Ref<Keeper> instance;
    int loads = 0;

protected:
    void onCreate() override
    {
        // A reloaded menu scene brings a second Keeper. It must return before the lines below, or
        // it would replace the first instance and subscribe as well.
        if (instance) {
            events().push_back("copy destroys itself");
            eng::Scenes::destroy(object());
            return;
        }
        instance = this;
        eng::Scenes::keepAcrossLoads(object());
        // Subscribing during creation is early enough to hear of the very load that created this
        // object, so that load counts as the first.
        eng::Scenes::onSceneLoaded(*this, [this](eng::Scene&, eng::LoadMode) {
            ++loads;
            events().push_back("loaded" + at());
            startRoutine(DelayInit());
        });
    }
    void onStart() override { events().push_back("keeper start" + at()); }

private:
    eng::Routine DelayInit()
    {
        co_await eng::nextFrame();
        events().push_back("keeper activates" + at());
    }
};
eng::Ref<Keeper> Keeper::instance;

// Finds the keeper one frame after its first frame and acts one frame later.
class Runner2 : public eng::Behaviour {
protected:
    void onStart() override
    {
        events().push_back("runner start" + at());
        startRoutine(Init());
    }

private:
    eng::Routine Init()
    {
        co_await eng::nextFrame();
        events().push_back(std::string(eng::Scenes::findFirst<Keeper>() ? "runner finds keeper" : "none") + at());
        co_await eng::nextFrame();
        events().push_back("runner activates" + at());
    }
};

class SceneLoadTest : public EngineTest {
protected:
    SceneLoadTest()
    {
        // Static, so it would otherwise carry over from the test before in the same process.
        Keeper::instance = nullptr;
        engine->classes().add<Keeper>("Keeper");
        engine->classes().add<Runner2>("Runner2");
        // Place in this list is the build number: menu 0, garage 1, drive 2.
        write("build.json", R"({"scenes": ["menu.json", "garage.json", "drive.json"]})");
        write("menu.json", R"({"objects": [{"name": "Keeper", "components": [{"class": "Keeper"}]}]})");
        write("garage.json", R"({"objects": [{"name": "Shop"}]})");
        write("drive.json", R"({"objects": [{"name": "Run", "components": [{"class": "Runner2"}]}]})");
        engine->setDataDir(dir.string());
    }
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before the engine reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    testsupport::TempDir tmp{"clearance-core"};
    // Bound to tmp's path, so tmp has to stay declared before it.
    const std::filesystem::path& dir = tmp.path();
};

} // namespace

TEST_F(SceneLoadTest, LoadFramesF0F1F2WithASurvivingInstance)
{
    ASSERT_TRUE(engine->scenes().loadNow(0));
    frames(2);
    take();
    eng::Scenes::load(2);  // requested in frame 2
    EXPECT_EQ(eng::Scenes::activeIndex(), 0) << "a load takes effect at the next frame";
    // Frames 3, 4 and 5. Keeper's routine begins in F3 ahead of Runner2's and also resumes first
    // in F4.
    frames(3);
    EXPECT_EQ(take(), (Events{"loaded F3", "runner start F3", "keeper activates F4", "runner finds keeper F4",
                              "runner activates F5"}));
    EXPECT_EQ(eng::Scenes::activeIndex(), 2);
}

TEST_F(SceneLoadTest, ASecondInstanceDestroysItselfAndTheFirstKeepsItsSubscription)
{
    ASSERT_TRUE(engine->scenes().loadNow(0));
    frames(1);
    take();
    eng::Scenes::load(0);
    frames(1);
    EXPECT_EQ(take(), (Events{"copy destroys itself", "loaded F2"})) << "the copy gets no notification at all";
    frames(2);
    EXPECT_EQ(eng::Scenes::findAll<Keeper>().size(), 1u);
    // One for the first load and one for the reload, both on the surviving instance.
    EXPECT_EQ(Keeper::instance->loads, 2);
}

TEST_F(SceneLoadTest, AsyncLoadReportsProgressThenDone)
{
    ASSERT_TRUE(engine->scenes().loadNow(0));
    auto op = eng::Scenes::loadAsync(1);
    EXPECT_FALSE(op->done);
    frames(1);
    // The first frame stops at 0.9 with the old scene still active; the second makes the switch.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(eng::Scenes::activeIndex(), 0);
    frames(1);
    EXPECT_TRUE(op->done);
    EXPECT_EQ(eng::Scenes::activeIndex(), 1);
}

TEST_F(SceneLoadTest, ALoadErrorKeepsTheCurrentScene)
{
    ASSERT_TRUE(engine->scenes().loadNow(1));
    write("drive.json", R"({"objects": [{"name": "Run", "components": [{"class": "Nope"}]}]})");
    eng::Scenes::load(2);
    frames(1);
    EXPECT_EQ(eng::Scenes::activeIndex(), 1);
    EXPECT_TRUE(eng::Log::capturedContains("drive.json: object /Run: class Nope: unknown class"));
    eng::Scenes::load(7);
    frames(1);
    EXPECT_TRUE(eng::Log::capturedContains("Scene 7 is not in the build list"));
}

TEST_F(SceneLoadTest, ASceneLoadedByFileKeepsItsBuildNumber)
{
    // A full path and a bare file name both lead to the entry in the build list.
    ASSERT_TRUE(engine->scenes().loadFileNow((dir / "drive.json").string()));
    EXPECT_EQ(eng::Scenes::activeIndex(), 2) << "so reloading the active scene by number works";
    ASSERT_TRUE(engine->scenes().loadFileNow("garage.json"));
    EXPECT_EQ(eng::Scenes::activeIndex(), 1);
}
