// Objects kept across scene loads, the scene-loaded notification and the
// searches of the loaded scenes, as single-instance managers use them.
#include "CoreFixture.h"

#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace test;
using Events = std::vector<std::string>;

namespace {

// Registers the first of its kind and keeps its object across loads; a later
// copy destroys its own object while it is being created.
class Single : public eng::Behaviour {
public:
    // Static, so it outlives every object it points to. It reads empty once that object is gone,
    // and onCreate relies on this.
    static eng::Ref<Single> instance;

protected:
    void onCreate() override
    {
        if (instance) {
            // The return matters: a copy must neither replace the registered instance nor be kept.
            // The rest of its object's creation stops as well, so components after this one are
            // not enabled.
            eng::Scenes::destroy(object());
            return;
        }
        instance = this;
        // Takes the object out of the list of roots or children that the load is working through
        // at this moment.
        eng::Scenes::keepAcrossLoads(object());
    }
};
eng::Ref<Single> Single::instance;

// Subscribes while enabled, as a sound switch that re-applies itself after loads.
class Listener : public eng::Behaviour {
public:
    std::string label;
    bool once = false;  // unsubscribes itself on its first notification
    eng::SubscriptionId id = 0;

protected:
    void onEnable() override
    {
        // The callback holds a bare this, so the subscription must end before the behaviour does;
        // onDisable sees to that. The id is read when the callback runs, after it has been stored.
        id = eng::Scenes::onSceneLoaded(*this, [this](eng::Scene&, eng::LoadMode) {
            events().push_back(label + ".loaded");
            // Runs while the subscribers are being notified. With once set, onDisable later
            // unsubscribes the same id a second time.
            if (once) eng::Scenes::unsubscribe(id);
        });
    }
    void onDisable() override { eng::Scenes::unsubscribe(id); }
};

// Holds level layouts as templates, the way a surviving manager does.
class Layouts : public eng::Behaviour {
public:
    // The refs do not keep the templates' lifetime tied to a scene: they are filled from "asset:"
    // names and must still be alive after later loads.
    std::vector<eng::Ref<eng::Transform>> layouts;
};

class KeptObjectTest : public EngineTest {
protected:
    KeptObjectTest()
    {
        // The field is static and carries over from the test before; each test has to start with
        // no instance registered.
        Single::instance = nullptr;
        // Classes must be known before a scene that names them is loaded. The field names given
        // here are the keys the scene files use.
        engine->classes().add<Single>("Single");
        engine->classes().add<Listener>("Listener").field("label", &Listener::label).field("once", &Listener::once);
        engine->classes().add<Layouts>("Layouts").field("layouts", &Layouts::layouts);
    }
    // A data folder of its own with the given files.
    void files(const std::vector<std::pair<std::string, std::string>>& named)
    {
        for (const auto& [name, text] : named) {
            // Names may contain a folder, as "layouts/a.json" does, and an ofstream does not
            // create folders.
            std::filesystem::create_directories((dir / name).parent_path());
            std::ofstream(dir / name) << text;
        }
        // "asset:" names are looked up below this folder, so call files() before showing a scene
        // that uses them.
        engine->setDataDir(dir.string());
    }
    // Declared before dir, which is bound to its path.
    testsupport::TempDir tmp{"clearance-kept"};
    const std::filesystem::path& dir = tmp.path();
};

} // namespace

// Manager leaves the list of roots during its own creation. A loop going by index would then find
// B where A was and skip A.
TEST_F(KeptObjectTest, KeepingARootWhileTheSceneIsCreatedSkipsNoOtherRoot)
{
    show(R"({"objects": [
        {"name": "Manager", "components": [{"class": "Single"}]},
        {"name": "A", "components": [{"class": "Probe", "label": "A"}]},
        {"name": "B", "components": [{"class": "Probe", "label": "B"}]}]})");
    EXPECT_EQ(take(), (Events{"A.create", "A.enable", "B.create", "B.enable"}));
    EXPECT_TRUE(obj("A").activeInHierarchy());
    EXPECT_TRUE(obj("B").activeInHierarchy());
    // Manager's own calls record no events, so its presence among the kept roots is checked here.
    EXPECT_EQ(engine->scenes().kept().roots().size(), 1u);
}

// The same hazard one level down: Manager leaves the children of Holder while they are being
// created, and A must still get its turn.
TEST_F(KeptObjectTest, KeepingAChildMovesItToARootAndSkipsNoSibling)
{
    show(R"({"objects": [{"name": "Holder", "children": [
        {"name": "Manager", "components": [{"class": "Single"}]},
        {"name": "A", "components": [{"class": "Probe", "label": "A"}]}]}]})");
    EXPECT_EQ(take(), (Events{"A.create", "A.enable"}));
    ASSERT_EQ(engine->scenes().kept().roots().size(), 1u);
    EXPECT_EQ(engine->scenes().kept().roots()[0]->name(), "Manager");
    // Found by its bare name and not as "Holder/Manager", since it is now a root.
    EXPECT_TRUE(obj("Manager").activeInHierarchy());
}

TEST_F(KeptObjectTest, AKeptObjectSurvivesALoadAndIsFoundByTheSearches)
{
    show(R"({"objects": [{"name": "Manager", "components": [{"class": "Single"},
        {"class": "Probe", "label": "M"}]}]})");
    frames(1);
    // The second scene brings both an inactive probe and a second Single, whose object destroys
    // itself because the kept one is already registered.
    show(R"({"objects": [{"name": "Off", "active": false, "components": [{"class": "Probe", "label": "O"}]},
        {"name": "Copy", "components": [{"class": "Single"}]}]})");
    // Destroyed objects live until the end of the frame, so one frame must pass before the copy is
    // really gone.
    frames(1);
    ASSERT_TRUE(Single::instance);
    EXPECT_EQ(eng::Scenes::findFirst<Single>(), Single::instance.get()) << "the copy is gone, the kept one found";
    EXPECT_EQ(eng::Scenes::findAll<Single>().size(), 1u);
    // The argument includes inactive objects: the kept M and the inactive O make 2. With false
    // only M is left.
    const auto all = eng::Scenes::findAll<Probe>(true);
    EXPECT_EQ(all.size(), 2u) << "inactive objects and kept ones both count";
    EXPECT_EQ(eng::Scenes::findAll<Probe>(false).size(), 1u);
    EXPECT_EQ(eng::Scenes::findFirst<Probe>()->label, "M") << "the first search skips inactive objects";
}

TEST_F(KeptObjectTest, ASubscriberThatUnsubscribesDuringTheNotificationSkipsNoOther)
{
    show(R"({"objects": [
        {"name": "A", "components": [{"class": "Listener", "label": "A", "once": true}]},
        {"name": "B", "components": [{"class": "Listener", "label": "B"}]}]})");
    // A records its event and then removes itself from the list being walked; B, the next one,
    // must still be told.
    EXPECT_EQ(take(), (Events{"A.loaded", "B.loaded"}));
}

TEST_F(KeptObjectTest, ACopyThatDestroysItselfIsNotEnabledAndDoesNotSubscribe)
{
    show(R"({"objects": [{"name": "First", "components": [{"class": "Single"},
        {"class": "Listener", "label": "first"}]}]})");
    // Drops the first scene's own "first.loaded", so the check below sees only the second load.
    take();
    show(R"({"objects": [{"name": "Copy", "components": [{"class": "Single"},
        {"class": "Listener", "label": "copy"}]}]})");
    // The copy's Listener would add "copy.loaded" if it were enabled. The kept object is still
    // subscribed and hears of the second load.
    EXPECT_EQ(take(), (Events{"first.loaded"}));
}

TEST_F(KeptObjectTest, ReloadingAFileSceneByItsNumberSaysItIsNotInTheBuildList)
{
    engine->scenes().setBuildList({"menu.json"});
    // The -1 marks a scene that was parsed from text and has no place in the build list.
    engine->scenes().swapIn(eng::SceneLoader::parseScene("loose.json", R"({"objects": [{"name": "B"}]})", -1));
    ASSERT_EQ(eng::Scenes::activeIndex(), -1);
    eng::Scenes::load(eng::Scenes::activeIndex());
    // The load is asked for above and dealt with while a frame runs, so the message is looked for
    // afterwards.
    frames(1);
    EXPECT_TRUE(eng::Log::capturedContains("Scene -1 is not in the build list (1 scenes); nothing was loaded"));
    EXPECT_NO_THROW(obj("B")) << "the current scene stays";
}

TEST_F(KeptObjectTest, AStaticRefKeptFromAnEarlierEngineReadsEmpty)
{
    show(R"({"objects": [{"name": "Manager", "components": [{"class": "Single"}]}]})");
    ASSERT_TRUE(Single::instance);
    // A test suite makes one engine after another; a single-instance field
    // outlives each of them and must not alias an object of the next.
    engine.reset();
    // The reset above has to come first: in a single assignment the new engine would be built
    // while the old one still existed.
    engine = std::make_unique<eng::Engine>();
    // The class list belongs to the engine, so the fixture's registration went with the old one.
    engine->classes().add<Single>("Single");
    eng::SceneObject& other = engine->scenes().createObject("Other");
    EXPECT_FALSE(Single::instance.alive()) << "the old engine's object is gone";
    // Adding a component to an active object runs onCreate at once, which is why the instance can
    // be checked on the next line.
    Single& fresh = other.addComponent<Single>();
    EXPECT_EQ(Single::instance.get(), &fresh) << "so the first of the new engine registers";
    // If the old ref had seemed alive, onCreate would have taken this object for a copy and
    // destroyed it.
    EXPECT_FALSE(other.destroyPending());
}

TEST_F(KeptObjectTest, TemplatesHeldByAKeptObjectOutliveLoadsAndInstantiateWithTheirLocalPose)
{
    files({{"layouts/a.json", R"({"object": {"name": "LayoutA"}})"},
           {"layouts/b.json", R"({"object": {"name": "LayoutB", "position": [0, 0, 5], "rotation": [0, 90, 0],
              "scale": [2, 2, 2], "children": [{"name": "Goal", "tag": "Win",
              "components": [{"class": "Probe", "label": "G"}]}]}})"}});
    show(R"({"objects": [{"name": "Manager", "components": [{"class": "Single"},
        {"class": "Layouts", "layouts": ["asset:layouts/a.json", "asset:layouts/b.json"]}]}]})");
    // This reference stays good across the loads below because Manager is kept; a component of an
    // ordinary scene object would be gone.
    Layouts& m = *Single::instance->object().getComponent<Layouts>();
    show(R"({"objects": [{"name": "Run", "position": [10, 0, 0], "rotation": [0, 180, 0]}]})");
    frames(1);
    take();
    ASSERT_EQ(m.layouts.size(), 2u);
    ASSERT_TRUE(m.layouts[1].alive()) << "a template outlives the load of the scene that named it";
    // Run is passed as the parent. The template's stored pose is then read as local to it and not
    // as a place in the world.
    eng::SceneObject& copy = eng::Scenes::instantiate(m.layouts[1]->object(), &obj("Run").transform());
    EXPECT_EQ(take(), (Events{"G.create", "G.enable"}));
    EXPECT_EQ(copy.parent(), &obj("Run"));
    const eng::Transform& t = copy.transform();
    EXPECT_NEAR(t.localPosition().z, 5.0f, 1e-5f);
    EXPECT_NEAR(t.localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(t.localScale().x, 2.0f, 1e-6f);
    EXPECT_NEAR(t.position().x, 10.0f, 1e-4f) << "the local pose, now under the turned parent";
    // Run's half turn about Y takes the local (0, 0, 5) to (0, 0, -5), and its position adds (10,
    // 0, 0), so the copy stands at (10, 0, -5).
    EXPECT_NEAR(t.position().z, -5.0f, 1e-4f);
    EXPECT_TRUE(obj("Run/LayoutB/Goal").compareTag("Win"));
    EXPECT_FALSE(m.layouts[1]->object().activeInHierarchy()) << "the template itself stays inert";
    // Taken while the object exists: after the next load the plain reference above must not be
    // used, but a ref can still be asked whether it is alive.
    eng::Ref<eng::SceneObject> instance(copy);
    show(R"({"objects": [{"name": "Run"}]})");
    EXPECT_FALSE(instance.alive()) << "the instance ends with its scene";
    EXPECT_TRUE(m.layouts[0].alive());
    EXPECT_TRUE(m.layouts[1].alive());
}
