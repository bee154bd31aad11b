/*
 * Runs coroutines on the engine's scheduler and checks the frame in which their steps happen, as
 * the events list records it. Runner's routines push events, mostly with the frame count, while
 * the tests step time with frames() and read the list with take(). The fixture has already run
 * frame 1, so the numbers in the expected events count on from there. Whether a routine is still
 * alive is read from the scheduler's routineCount().
 */
#include "CoreFixture.h"

using namespace test;
using Events = std::vector<std::string>;

namespace {

class Runner : public eng::Behaviour {
public:
    eng::Ref<eng::SceneObject> target;

    eng::Routine Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            events().push_back("frame " + std::to_string(eng::Time::frameCount()));
            co_await eng::nextFrame();
        }
        events().push_back("frames done " + std::to_string(eng::Time::frameCount()));
    }
    eng::Routine Wait(float s)
    {
        co_await eng::seconds(s);
        events().push_back("waited " + std::to_string(eng::Time::frameCount()));
    }
    eng::Routine Inner()
    {
        events().push_back("inner start");
        co_await eng::nextFrame();
        events().push_back("inner end " + std::to_string(eng::Time::frameCount()));
    }
    eng::Routine Outer()
    {
        co_await Inner();
        events().push_back("outer resumed " + std::to_string(eng::Time::frameCount()));
        co_await Inner();
        events().push_back("outer done");
    }
    eng::Routine UntilFlag(bool* flag)
    {
        co_await eng::until([flag] { return *flag; });
        events().push_back("flag seen " + std::to_string(eng::Time::frameCount()));
    }
    eng::Routine Faulty()
    {
        // The wait moves the fault out of startRoutine and into a later frame's resume.
        co_await eng::nextFrame();
        target->setActive(true);
        events().push_back("after fault");
    }
};

class RoutineTest : public EngineTest {
protected:
    RoutineTest()
    {
        // Registered so that a use of the empty reference can be logged as Runner.target; the JSON
        // below leaves it unset.
        engine->classes().add<Runner>("Runner").field("target", &Runner::target);
        show(R"({"objects": [{"name": "R", "components": [{"class": "Runner"}]},
                             {"name": "S", "components": [{"class": "Runner"}]}]})");
        frames(1);
        // Clears the list, so a test starts in frame 1 with no events.
        take();
    }
    Runner& r() { return comp<Runner>("R"); }
    Runner& s() { return comp<Runner>("S"); }
};

} // namespace

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOnceAFrame)
{
    r().startRoutine(r().Frames(2));  // during frame 1
    EXPECT_EQ(take(), Events{"frame 1"});
    frames(2);
    EXPECT_EQ(take(), (Events{"frame 2", "frames done 3"}));
    EXPECT_EQ(engine->scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, NestedRoutineResumesItsCallerInTheFrameItEnds)
{
    // Frame 1 runs to Inner's wait. Frame 2 ends the first Inner, resumes Outer and starts the
    // second Inner; frame 3 ends both.
    r().startRoutine(r().Outer());
    frames(2);
    EXPECT_EQ(take(), (Events{"inner start", "inner end 2", "outer resumed 2", "inner start", "inner end 3",
                              "outer done"}));
}

TEST_F(RoutineTest, TimeScaleZeroStopsSecondWaitsButNotFrameWaits)
{
    eng::Time::setScale(0.0f);
    r().startRoutine(r().Wait(0.1f));
    r().startRoutine(r().Frames(1));
    // Drops the frame 1 event that Frames(1) pushed at its start.
    take();
    frames(30, 0.01f);
    EXPECT_EQ(take(), Events{"frames done 2"}) << "one-frame waits go on at time scale 0";
    eng::Time::setScale(1.0f);
    // Nine frames of 0.01 s give 0.09 s, short of 0.1; the tenth completes it in frame 1 + 30 + 9
    // + 1 = 41.
    frames(9, 0.01f);
    EXPECT_EQ(take(), Events{});
    frames(1, 0.01f);
    EXPECT_EQ(take(), Events{"waited 41"}) << "0.1 s of scaled time after time runs again";
}

TEST_F(RoutineTest, UntilIsCheckedOnceAFrame)
{
    bool flag = false;
    r().startRoutine(r().UntilFlag(&flag));
    frames(3);
    EXPECT_EQ(take(), Events{});
    // Frames 2 to 4 saw false; the next check is in frame 5.
    flag = true;
    frames(1);
    EXPECT_EQ(take(), Events{"flag seen 5"});
}

TEST_F(RoutineTest, EndsWithItsOwnersObjectAndBelongsToTheStarter)
{
    // A routine made by R's function but started by S belongs to S.
    s().startRoutine(r().Frames(100));
    r().startRoutine(r().Frames(100));
    EXPECT_EQ(engine->scheduler().routineCount(), 2u);
    obj("R").setActive(false);
    EXPECT_EQ(engine->scheduler().routineCount(), 1u) << "R's own routine ended, the one S started goes on";
    frames(1);
    // Activating R again does not bring its ended routine back, as the final count of 0 shows.
    obj("R").setActive(true);
    eng::Scenes::destroy(obj("S"));
    frames(1);
    EXPECT_EQ(engine->scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, AFaultEndsTheRoutineWithOneLogLine)
{
    r().startRoutine(r().Faulty());
    eng::Log::startCapture();
    frames(3);
    EXPECT_EQ(take(), Events{});
    // Three frames ran but one line was logged: the routine is not resumed after its fault.
    ASSERT_EQ(eng::Log::captured().size(), 1u);
    EXPECT_NE(eng::Log::captured()[0].find("Runner.target"), std::string::npos) << eng::Log::captured()[0];
    EXPECT_NE(eng::Log::captured()[0].find("routine"), std::string::npos);
    EXPECT_EQ(engine->scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, ATimedCallWaitsScaledTimeStandsStillAtScaleZeroAndEndsWithItsOwner)
{
    // take() empties the list, so a call counts the pokes since the call before.
    auto pokes = [this] {
        int n = 0;
        for (const std::string& e : take()) n += e == "P.Poke";
        return n;
    };
    eng::SceneObject& o = engine->scenes().createObject("P");
    o.addComponent<Probe>().label = "P";
    o.getComponent<Probe>()->invoke("Poke", 1.0f);
    // 59 of 60 frames make 0.983 s, just short of the 1 s delay.
    frames(59, 1.0f / 60.0f);
    EXPECT_EQ(pokes(), 0);
    eng::Time::setScale(0.0f);
    frames(120, 1.0f / 60.0f);
    EXPECT_EQ(pokes(), 0) << "time scale 0 holds it";
    eng::Time::setScale(1.0f);
    frames(1, 1.0f / 60.0f);
    EXPECT_EQ(pokes(), 1) << "after one second of scaled time, once";
    frames(60);
    EXPECT_EQ(pokes(), 0);
    o.getComponent<Probe>()->invoke("Poke", 0.5f);
    eng::Scenes::destroy(o);
    frames(60);
    EXPECT_EQ(pokes(), 0) << "a destroyed owner's timed call never runs";
}
