/*
 * Checks when behaviours are created, enabled, started, updated, disabled and destroyed, and in
 * what order. Most tests build a small scene of probes, which write each call into one shared
 * event list; take() returns that list and empties it, so every check covers only what happened
 * since the one before. Loading runs creation and enabling, while start and update need a frame,
 * so the tests step frames by hand between checks. Others cover faults, calls by name, the frame
 * time inside physics steps and who receives contacts.
 */
#include "CoreFixture.h"
#include "engine/core/Collision.h"
#include "engine/core/internal/Dispatcher.h"

using namespace test;
using Events = std::vector<std::string>;

namespace {

// The extra text goes in right after the label, inside the component's braces, so it has to begin
// with a comma, as in , "target": "B".
std::string probe(const std::string& name, bool active, const std::string& extra = "")
{
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"class": "Probe", "label": ")" + name + "\"" + extra + "}]}";
}

// Puts commas only between the objects; an empty list still gives a valid scene without objects.
std::string sceneOf(std::initializer_list<std::string> objects)
{
    std::string s = R"({"objects": [)";
    bool first = true;
    for (const auto& o : objects) {
        s += (first ? "" : ",") + o;
        first = false;
    }
    return s + "]}";
}

} // namespace

// One scene with the events expected at two moments: right after loading, and during the first
// frame alone.
struct OrderCase {
    const char* what;
    std::string scene;
    Events atLoad;
    Events firstFrame;
};

class NotificationOrder : public EngineTest {};

TEST_F(NotificationOrder, LoadAndFirstFrameByCase)
{
    // In the second case A activates B from its own creation step, so B is enabled before A and
    // also starts and updates first. In the third B is switched off before its turn and gets no
    // call at all. In the last A destroys itself while being created and is never enabled.
    const std::vector<OrderCase> cases = {
        {"active and inactive objects", sceneOf({probe("A", true), probe("B", false)}),
         {"A.create", "A.enable"}, {"A.start", "A.update"}},
        {"created object activates a later inactive one",
         sceneOf({probe("A", true, R"(, "activateOnCreate": "B")"), probe("B", false)}),
         {"A.create", "B.create", "B.enable", "A.enable"}, {"B.start", "A.start", "B.update", "A.update"}},
        {"created object hides a later active one",
         sceneOf({probe("A", true, R"(, "deactivateOnCreate": "B")"), probe("B", true)}),
         {"A.create", "A.enable"}, {"A.start", "A.update"}},
        {"object destroyed in its own creation step", sceneOf({probe("A", true, R"(, "destroySelfOnCreate": true)"), probe("B", true)}),
         {"A.create", "B.create", "B.enable"}, {"B.start", "B.update"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Unloading comes before the clear, so that the disable and destroy events of the previous
        // case do not count towards this one.
        engine->scenes().unloadAll();
        events().clear();
        show(c.scene);
        EXPECT_EQ(take(), c.atLoad);
        frames(1);
        EXPECT_EQ(take(), c.firstFrame);
    }
}

TEST_F(NotificationOrder, ActivatedLaterStartsBeforeItsFirstUpdate)
{
    show(sceneOf({probe("A", true), probe("B", false)}));
    frames(2);
    take();
    obj("B").setActive(true);
    EXPECT_EQ(take(), (Events{"B.create", "B.enable"}));
    frames(1);
    // B's start comes ahead of every update of the frame, but A still updates first, because it
    // was enabled earlier.
    EXPECT_EQ(take(), (Events{"B.start", "A.update", "B.update"}));
    obj("B").setActive(false);
    obj("B").setActive(true);
    EXPECT_EQ(take(), (Events{"B.disable", "B.enable"})) << "created and first frame come once only";
}

// Per-frame calls keep the order behaviours were enabled in while most of
// them leave and some come back between frames (the list closes its gaps
// only now and then).
TEST_F(NotificationOrder, UpdatesKeepTheirOrderWhileMostBehavioursLeave)
{
    const int n = 40;
    // The return type is spelled out because a lambda would otherwise return the object by value
    // and not by reference.
    auto p = [&](int i) -> eng::SceneObject& { return obj(fmt::format("P{}", i)); };
    std::string scene = R"({"objects": [)";
    for (int i = 0; i < n; ++i) {
        if (i) scene += ",";
        scene += probe(fmt::format("P{}", i), true);
    }
    show(scene + "]}");
    frames(1);
    take();
    std::vector<int> on;  // expected update order
    // Keeps every fifth probe, P0 to P35, which is 8 of the 40.
    for (int i = 0; i < n; ++i)
        if (i % 5 == 0) on.push_back(i);
        else p(i).setActive(false);
    // Those that come back join at the end in the order they are enabled, so 3 follows 7 whatever
    // their place in the scene.
    for (int i : {7, 3, 38}) {
        p(i).setActive(true);
        on.push_back(i);
    }
    obj("P10").setActive(false);
    // P10 leaves from the middle of the list. Expected are 0, 5, 15, 20, 25, 30, 35, 7, 3, 38: ten
    // updates.
    std::erase(on, 10);
    // Drops the enable and disable events, leaving only the updates of the next frame.
    take();
    frames(1);
    Events want;
    for (int i : on) want.push_back(fmt::format("P{}.update", i));
    EXPECT_EQ(take(), want);
    // The count has to leave out any gaps still in the list, not just skip them while updating.
    EXPECT_EQ(engine->dispatcher().updateCount(), on.size());
}

TEST_F(NotificationOrder, DestructionIsDeferredToTheEndOfTheFrame)
{
    show(sceneOf({probe("A", true), probe("B", true)}));
    frames(1);
    take();
    // A ref can be asked after the object is gone; the reference that obj() returns could not.
    eng::Ref<eng::SceneObject> b = &obj("B");
    eng::Scenes::destroy(*b);
    EXPECT_TRUE(b.alive()) << "the object lives until the frame ends";
    // Not even the disable call comes at once; both calls follow A's update in the next frame.
    EXPECT_EQ(take(), Events{});
    frames(1);
    EXPECT_EQ(take(), (Events{"A.update", "B.disable", "B.destroy"})) << "no more updates once destroyed";
    EXPECT_FALSE(b.alive());
    EXPECT_EQ(b.get(), nullptr);
}

TEST_F(NotificationOrder, UnloadDisablesAndDestroysEveryObject)
{
    show(sceneOf({probe("A", true), probe("B", false)}));
    frames(1);
    take();
    show(sceneOf({probe("C", true)}));
    // B was never active, so it was never created and gets neither disable nor destroy. The old
    // scene's calls all come before the new scene's.
    EXPECT_EQ(take(), (Events{"A.disable", "A.destroy", "C.create", "C.enable"}));
}

TEST_F(NotificationOrder, EmptyRefThrowsAFaultThatStopsTheOperation)
{
    show(sceneOf({probe("A", true, R"(, "target": "B")"), probe("B", true), probe("C", true)}));
    frames(1);
    eng::Scenes::destroy(obj("B"));
    // The frame carries out the destruction, which leaves A's target empty and not merely about to
    // go.
    frames(1);
    take();
    auto& a = comp<Probe>("A");
    // UseTarget reads the empty target. Called directly like this, nothing catches the fault on
    // its way here.
    EXPECT_THROW(engine->classes().call(a, "UseTarget"), eng::Fault) << "outside a guard the fault reaches the caller";
    EXPECT_EQ(take(), Events{}) << "the step after the fault did not run";
}

TEST_F(NotificationOrder, FaultInATimedCallIsLoggedWithClassStepAndPath)
{
    show(sceneOf({probe("A", true, R"(, "target": "B")"), probe("B", true), probe("C", true)}));
    frames(1);
    eng::Scenes::destroy(obj("B"));
    frames(1);
    // Even with no delay the call waits for the next frame, where the engine makes it and catches
    // the fault.
    comp<Probe>("A").invoke("UseTarget", 0.0f);
    take();
    // Started just before the frame, so that the single line expected below can only come from the
    // timed call.
    eng::Log::startCapture();
    frames(1);
    // The fault ends only its own call: A itself and C still get their update in the same frame.
    EXPECT_EQ(take(), (Events{"A.update", "C.update"}));
    const auto& lines = eng::Log::captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Probe"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("timed call"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("/A"), std::string::npos) << lines[0];
    // The message also names the field that was empty, not just the object that used it.
    EXPECT_NE(lines[0].find("Probe.target"), std::string::npos) << lines[0];
}

TEST_F(NotificationOrder, OperationsByNameWithAndWithoutAnObject)
{
    show(sceneOf({probe("A", true), probe("B", true)}));
    auto& a = comp<Probe>("A");
    EXPECT_TRUE(engine->classes().call(a, "Poke"));
    EXPECT_TRUE(engine->classes().call(a, "Take", &obj("B")));
    // An unknown name gives false and a log line, not a fault.
    EXPECT_FALSE(engine->classes().call(a, "NoSuchThing"));
    auto ev = take();
    // Nothing was taken after loading, so the creation events come first in the list.
    EXPECT_EQ(ev, (Events{"A.create", "A.enable", "B.create", "B.enable", "A.Poke", "A.Take B"}));
    EXPECT_TRUE(eng::Log::capturedContains("no operation 'NoSuchThing'"));
}

namespace {
// Stands for input routing: its frame-start pass records, and may activate an object.
struct InputLike : eng::Module {
    eng::Ref<eng::SceneObject> activate;
    void beginFrame() override
    {
        events().push_back("input");
        if (activate) activate->setActive(true);
        // Cleared after use, so the object is activated in one frame only.
        activate = nullptr;
    }
};
} // namespace

// Input reaches objects only once they had their first frame: in the frame an
// object starts, its first-frame call comes before the input pass, and what the
// input pass enables starts before that frame's per-frame calls.
TEST_F(NotificationOrder, FirstFrameCallsComeBeforeTheFramesInput)
{
    // Asking for the module creates it, and from then on its beginFrame runs each frame. The
    // reference lets the test choose the frame in which B is activated.
    InputLike& input = engine->module<InputLike>();
    show(sceneOf({probe("A", true), probe("B", false)}));
    take();
    frames(1);
    EXPECT_EQ(take(), (Events{"A.start", "input", "A.update"}));
    input.activate = &obj("B");
    frames(1);
    // B is created, enabled and started within the input pass's frame, before A's update, and its
    // own first update follows in that same frame.
    EXPECT_EQ(take(), (Events{"input", "B.create", "B.enable", "B.start", "A.update", "B.update"}));
}

namespace {

// Records the frame time it reads in each step and the contacts it gets.
class Stepper : public eng::Behaviour {
public:
    // The same clock is read from both steps and kept apart here, so the tests can compare what
    // each of them saw.
    std::vector<float> fixedDeltas, frameDeltas;
    int contacts = 0;

protected:
    void onFixedUpdate() override { fixedDeltas.push_back(eng::Time::delta()); }
    void onUpdate() override { frameDeltas.push_back(eng::Time::delta()); }
    // Enter and exit calls all add to one counter; nothing is ever subtracted, so it counts calls
    // and not current contacts.
    void onCollisionEnter(const eng::Collision&) override { ++contacts; }
    void onTriggerEnter(eng::Collider&) override { ++contacts; }
    void onTriggerExit(eng::Collider&) override { ++contacts; }
};

class StepTest : public EngineTest {
protected:
    StepTest() { engine->classes().add<Stepper>("Stepper"); }
    Stepper& stepper() { return comp<Stepper>("S"); }
};

} // namespace

TEST_F(StepTest, TheFrameTimeInsideAPhysicsStepIsTheStep)
{
    show(R"({"objects": [{"name": "S", "components": [{"class": "Stepper"}]}]})");
    // A step is 0.02, so 0.05 holds two of them and leaves 0.01 over for later frames.
    frames(1, 0.05f);  // two physics steps
    ASSERT_EQ(stepper().fixedDeltas.size(), 2u);
    for (float d : stepper().fixedDeltas) EXPECT_FLOAT_EQ(d, 0.02f);
    EXPECT_FLOAT_EQ(stepper().frameDeltas.at(0), 0.05f) << "outside the steps it is the frame's own";
    // At half speed a frame of 0.1 counts as 0.05. The step keeps its 0.02: scaling changes how
    // many steps run, not how long each one is.
    eng::Time::setScale(0.5f);
    frames(1, 0.1f);
    EXPECT_FLOAT_EQ(stepper().frameDeltas.back(), 0.05f);
    EXPECT_FLOAT_EQ(stepper().fixedDeltas.back(), 0.02f);
}

TEST_F(StepTest, ContactsReachADisabledBehaviourOfAnActiveObjectOnly)
{
    // The two cases differ in what is switched off: on S only the behaviour, on Off the whole
    // object.
    show(R"({"objects": [{"name": "S", "components": [{"class": "Stepper", "enabled": false}]},
                        {"name": "Off", "active": false, "components": [{"class": "Stepper"}]}]})");
    frames(1);
    // An empty contact is enough, because the dispatcher is called directly and no physics takes
    // part.
    eng::Collision hit;
    engine->dispatcher().collisionEnter(obj("S"), hit);
    EXPECT_EQ(stepper().contacts, 1);
    EXPECT_TRUE(stepper().fixedDeltas.empty() && stepper().frameDeltas.empty()) << "frame steps stay gated";
    engine->dispatcher().collisionEnter(obj("Off"), hit);
    EXPECT_EQ(obj("Off").getComponent<Stepper>()->contacts, 0) << "an inactive object gets nothing";
}
