/*
 * Runs whole scenes through the engine and checks what the render module collects from them. Each
 * test writes a small JSON scene, loads it, changes components or objects, runs frames and reads
 * the captured frame: its draws, views, lights and lines. Positions and ranges are chosen as
 * labels, since a captured frame carries no object names. One test also plugs in a recording
 * backend to check the order in which scene, widgets and overlay are handed over.
 */
#include "engine/core/ClassRegistry.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/OrbitRig.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderClasses.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include <memory>
#include <string>

namespace eng {
namespace {

// Records what the render module hands its backend, in order.
class RecordingBackend : public RenderBackend {
public:
    void beginFrame(glm::ivec2 size) override { calls.push_back("begin " + std::to_string(size.x)); }
    void drawScene(const RenderFrame& f, MeshLibrary&) override
    {
        // Only the number of draws is noted; their contents are read from the captured frame
        // instead.
        calls.push_back("scene " + std::to_string(f.draws.size()));
    }
    void drawScreen(const UiDrawList& l) override
    {
        // The first item's text stands for the whole list, and "-" marks an empty one, so an
        // unexpected empty pass would show up in the recorded calls.
        calls.push_back("screen " + (l.items.empty() ? std::string("-") : l.items.front().text));
    }
    Stats stats() const override { return {}; }
    std::vector<std::string> calls;
};

// Writes an overlay label in the overlay pass.
class LabelWriter : public Behaviour {
protected:
    void onOverlay() override
    {
        OverlayLabels::Style s;
        s.fontSize = 20;
        Overlay::label({10, 10, 200, 20}, "overlay", s);
    }
};

// Draws one development line every frame.
class LineWriter : public Behaviour {
protected:
    void onUpdate() override { DebugDraw::line({0, 0, 0}, {0, 1, 0}, {1, 0, 1, 1}); }
};

// Owns an engine with the render classes and the two helper behaviours registered. Scene files
// name components by class, so registration has to come before any load.
class RenderScene : public ::testing::Test {
protected:
    RenderScene()
    {
        engine = std::make_unique<Engine>();
        registerRenderClasses(engine->classes());
        engine->classes().add<LabelWriter>("LabelWriter");
        engine->classes().add<LineWriter>("LineWriter");
        // The tests read lastFrame() after a frame has run, mostly with no backend set, so the
        // module is told to keep it.
        engine->module<RenderModule>().setCaptureFrames(true);
    }
    ~RenderScene() override
    {
        // Takes the engine down while the temporary directory and the log capture still exist.
        engine.reset();
    }
    bool load(const std::string& objects, const std::string& name = "render_test.json")
    {
        const std::string path = dir_.file(name);
        // The stream is a temporary: it is closed, and the text flushed, at the end of this
        // statement, before the scene is loaded from the same path.
        std::ofstream(path) << "{\"objects\": [" << objects << "]}";
        return engine->scenes().loadFileNow(path);
    }
    SceneObject& obj(const std::string& name) { return testsupport::objectNamed(*engine, name); }
    template <class T> T& comp(const std::string& name) { return testsupport::component<T>(obj(name), name); }
    RenderModule& render() { return engine->module<RenderModule>(); }
    void frame() { engine->runFrame(1.0f / 60.0f); }

    testsupport::TempDir dir_{"clearance-render"};
    testsupport::LogCapture log_;
    std::unique_ptr<Engine> engine;
};

// Sits at z = -6, which is how later tests recognise the main view among the frame's views.
const char* kCamera = R"({"name": "Cam", "tag": "MainCamera", "position": [0, 2, -6],
    "components": [{"class": "Camera"}]})";

// Builds the JSON for one box renderer. The x position doubles as its label in the captured draws;
// the tests use small whole numbers, which survive the trip through text exactly and can be
// compared with ==.
std::string renderer(const std::string& name, const std::string& material, const std::string& color, float x)
{
    return "{\"name\": \"" + name + "\", \"position\": [" + std::to_string(x) +
           ", 0, 0], \"components\": [{\"class\": \"Renderer\", \"mesh\": \"box\", \"material\": \"" + material +
           "\", \"color\": " + color + "}]}";
}

TEST_F(RenderScene, RenderersShareAMaterialUntilOneAsksForItsOwn)
{
    ASSERT_TRUE(load(std::string(kCamera) + "," + renderer("A", "Wall", "[1,1,1,1]", 0) + "," +
                     renderer("B", "Wall", "[1,1,1,1]", 1) + "," + renderer("C", "Wall", "[0,0,1,1]", 2) + "," +
                     renderer("D", "Wall", "[1,1,1,1]", 3)));
    Renderer& a = comp<Renderer>("A");
    Renderer& b = comp<Renderer>("B");
    Renderer& c = comp<Renderer>("C");
    Renderer& d = comp<Renderer>("D");
    // Sharing needs the same material name and the same colour: A, B and D agree on both, while C
    // asks for "Wall" in blue and gets a separate one.
    EXPECT_EQ(&a.sharedMaterial(), &b.sharedMaterial());
    EXPECT_NE(&a.sharedMaterial(), &c.sharedMaterial());
    EXPECT_EQ(c.sharedMaterial().baseColor(), glm::vec4(0, 0, 1, 1));

    // The blink's write: A's own instance, made on first use and kept.
    Material& own = a.material();
    own.setColor("_BaseColor", {1, 0, 0, 1});
    EXPECT_TRUE(a.hasOwnMaterial());
    // Asking again must return the same instance. A fresh copy on each call would lose the colour
    // just written.
    EXPECT_EQ(&a.material(), &own);
    EXPECT_EQ(b.sharedMaterial().baseColor(), glm::vec4(1));
    // Blinks to white and back; red is the last write and the one the frame must show.
    a.material().setColor("_BaseColor", {1, 1, 1, 1});
    a.material().setColor("_BaseColor", {1, 0, 0, 1});

    // A write to the shared material reaches every sharer but not A's instance.
    b.sharedMaterial().setColor("_BaseColor", {0, 1, 0, 1});
    EXPECT_EQ(d.sharedMaterial().baseColor(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(a.material().baseColor(), glm::vec4(1, 0, 0, 1));

    frame();
    const RenderFrame& f = render().lastFrame();
    ASSERT_EQ(f.draws.size(), 4u);
    // Draws keep the renderers' enabling order; x tells them apart.
    for (const RenderFrame::Draw& dr : f.draws) {
        const float x = dr.model[3].x;
        SCOPED_TRACE(x);
        // A at x = 0 shows its own red, C at x = 2 its separate blue, and B and D the green
        // written to their shared material.
        const glm::vec4 expected = x == 0 ? glm::vec4(1, 0, 0, 1) : x == 2 ? glm::vec4(0, 0, 1, 1) : glm::vec4(0, 1, 0, 1);
        EXPECT_EQ(dr.color, expected);
    }
}

// Leaving the render module's list moves the last renderer into the gap: every
// renderer still enabled must be drawn once, whichever left and in what order.
TEST_F(RenderScene, RenderersThatLeaveAreDrawnNoMoreAndTheRestOnce)
{
    std::string objects = kCamera;
    for (int i = 0; i < 5; ++i) objects += "," + renderer(std::string(1, char('A' + i)), "Wall", "[1,1,1,1]", float(i));
    ASSERT_TRUE(load(objects));
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<float> drawn;  // x of each drawn renderer, sorted
    };
    // The steps build on each other: each starts from the state the one before left, so the
    // expected list is everything still enabled and not just the effect of that step.
    const std::vector<Step> steps = {
        {"all", [] {}, {0, 1, 2, 3, 4}},
        {"a middle one off", [&] { comp<Renderer>("B").setEnabled(false); }, {0, 2, 3, 4}},
        {"the first off", [&] { comp<Renderer>("A").setEnabled(false); }, {2, 3, 4}},
        {"the last enabled off", [&] { comp<Renderer>("E").setEnabled(false); }, {2, 3}},
        {"back on", [&] { comp<Renderer>("B").setEnabled(true); }, {1, 2, 3}},
        {"off twice, object hidden too", [&] {
             // Disabled and then hidden: the renderer has already left the list when its object
             // goes inactive, so it must not be taken out a second time in place of another.
             comp<Renderer>("C").setEnabled(false);
             obj("C").setActive(false);
         }, {1, 3}},
        {"destroyed", [&] { Scenes::destroy(obj("D")); }, {1}},
        {"all back", [&] {
             comp<Renderer>("A").setEnabled(true);
             comp<Renderer>("E").setEnabled(true);
             // C was switched off in two ways and needs both undone before it is drawn. D was
             // destroyed, so 3 stays missing.
             obj("C").setActive(true);
             comp<Renderer>("C").setEnabled(true);
         }, {0, 1, 2, 4}},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.change();
        frame();
        frame();  // a destroyed object goes at the end of its frame
        std::vector<float> xs;
        for (const RenderFrame::Draw& d : render().lastFrame().draws) xs.push_back(d.model[3].x);
        // Removal does not keep the order, so only the set of drawn renderers is compared. A
        // renderer drawn twice would still show, as a repeated number.
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs, st.drawn);
    }
}

TEST_F(RenderScene, CopiesOfARendererWithItsOwnInstanceDoNotShareIt)
{
    ASSERT_TRUE(load(std::string(kCamera) + "," + renderer("A", "Wall", "[1,1,1,1]", 0)));
    Renderer& a = comp<Renderer>("A");
    a.material().setColor("_BaseColor", {1, 0, 0, 1});
    SceneObject& copy = Scenes::instantiate(obj("A"), nullptr);
    Renderer& b = *copy.getComponent<Renderer>();
    // The copy starts with the red of A's instance, not the white of the shared material; the
    // black written next must then stay with the copy.
    EXPECT_EQ(b.material().baseColor(), glm::vec4(1, 0, 0, 1));
    b.material().setColor("_BaseColor", {0, 0, 0, 1});
    EXPECT_EQ(a.material().baseColor(), glm::vec4(1, 0, 0, 1));
}

TEST_F(RenderScene, BadRenderDataFailsTheLoadNamingWhereAndWhat)
{
    struct Case {
        const char* what;
        std::string objects;
        std::vector<std::string> mentions;
    } cases[] = {
        {"unknown mesh", R"({"name": "Thing", "components": [{"class": "Renderer", "mesh": "teapot"}]})",
         {"Thing", "Renderer", "mesh", "teapot", "roundedbox"}},
        {"unknown light type", R"({"name": "Lamp", "components": [{"class": "Light", "type": "laser"}]})",
         {"Lamp", "Light", "type", "spot"}},
        {"unknown clear", R"({"name": "Cam", "components": [{"class": "Camera", "clear": "blue"}]})",
         {"Cam", "Camera", "clear", "sky"}},
        {"field of view out of range", R"({"name": "Cam", "components": [{"class": "Camera", "fieldOfView": 0}]})",
         {"Cam", "Camera", "fieldOfView"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::startCapture();
        EXPECT_FALSE(load(c.objects, "bad_render.json"));
        EXPECT_TRUE(Log::capturedContains("bad_render.json"));
        // The mentions include words that are not in the bad scene, such as roundedbox, spot and
        // sky: the message must also tell the user which values are accepted.
        for (const std::string& m : c.mentions) EXPECT_TRUE(Log::capturedContains(m)) << m;
    }
}

// One setting of the rig's two axes and its bias, with the camera position it must lead to.
struct RigCase {
    const char* what;
    float x, y, bias;
    glm::vec3 expected;
};

TEST_F(RenderScene, OrbitRigPlacesItsCameraEachLatePass)
{
    ASSERT_TRUE(load(std::string(kCamera) + R"(,
        {"name": "Car", "position": [10, 0, 5]},
        {"name": "CarTop", "position": [10, 1, 5]},
        {"name": "Rig", "components": [{"class": "OrbitRig", "follow": "Car", "lookAt": "CarTop",
            "topHeight": 6, "topRadius": 2, "middleHeight": 2, "middleRadius": 6,
            "bottomHeight": 0.5, "bottomRadius": 4}],
         "children": [{"name": "RigCam", "components": [{"class": "Camera", "depth": 1}]}]})"));
    // The orbits and the car match the numbers in the orbit pose tests, so the same positions are
    // expected, now reached through scene data and the late pass.
    OrbitRig& rig = comp<OrbitRig>("Rig");
    const RigCase cases[] = {
        {"behind, middle", 0, 0.5f, 0, {10, 2, -1}},
        {"top", 0, 1, 0, {10, 6, 3}},
        {"bottom", 0, 0, 0, {10, 0.5f, 1}},
        {"axis 90", 90, 0.5f, 0, {4, 2, 5}},
        {"bias 90", 0, 0.5f, 90, {4, 2, 5}},
        {"axis and bias add", 45, 0.5f, 45, {4, 2, 5}},
        {"bias -180", 0, 0.5f, -180, {10, 2, 11}},
    };
    for (const RigCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Axis and bias are added to give the heading: 45 + 45 lands on the same spot as 90 from
        // either one alone, x = 10 - 6 = 4.
        rig.xAxisValue = c.x;
        rig.yAxisValue = c.y;
        rig.headingBias = c.bias;
        frame();
        const Transform& cam = obj("RigCam").transform();
        EXPECT_NEAR(glm::distance(cam.position(), c.expected), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(cam.forward(), glm::normalize(glm::vec3(10, 1, 5) - c.expected)), 0.0f, 1e-3f);
    }
    // The rig's camera has the higher depth: while its object is active it is the view.
    ASSERT_EQ(render().lastFrame().views.size(), 1u);
    // The last case left the rig camera in front of the car, at z = 5 + 6 = 11; the main camera
    // would give -6.
    EXPECT_NEAR(render().lastFrame().views[0].position.z, 11.0f, 1e-3f);
    obj("Rig").setActive(false);
    frame();
    ASSERT_EQ(render().lastFrame().views.size(), 1u);
    EXPECT_NEAR(render().lastFrame().views[0].position.z, -6.0f, 1e-3f);
    // The tagged camera is still the main one, although the rig's camera supplied the view a
    // moment ago.
    EXPECT_EQ(Camera::main(), &comp<Camera>("Cam"));
}

TEST_F(RenderScene, OrbitRigWithoutAFollowTargetLeavesItsCamera)
{
    ASSERT_TRUE(load(R"({"name": "Rig", "components": [{"class": "OrbitRig"}],
         "children": [{"name": "RigCam", "position": [1, 2, 3], "components": [{"class": "Camera"}]}]})"));
    // With no follow target the camera must stay where the scene file put it.
    frame();
    EXPECT_EQ(obj("RigCam").transform().position(), glm::vec3(1, 2, 3));
    // A destroyed target reads as empty: the rig stops moving the camera.
    ASSERT_TRUE(load(R"({"name": "Car", "position": [0, 0, 0]},
        {"name": "Rig", "components": [{"class": "OrbitRig", "follow": "Car"}],
         "children": [{"name": "RigCam", "components": [{"class": "Camera"}]}]})"));
    frame();
    const glm::vec3 placed = obj("RigCam").transform().position();
    Scenes::destroy(obj("Car"));
    // The first frame carries out the destruction at its end; the second is the one in which the
    // rig runs without its target.
    frame();
    frame();
    EXPECT_EQ(obj("RigCam").transform().position(), placed);
    EXPECT_FALSE(Log::capturedContains("Fault"));
}

TEST_F(RenderScene, SmallViewportsDrawOverTheViewAndOverlayComesLast)
{
    ASSERT_TRUE(load(std::string(kCamera) + R"(,
        {"name": "Mirror", "components": [{"class": "Camera", "depth": 5, "viewport": [0.7, 0.7, 0.3, 0.3]}]},
        {"name": "Hidden", "components": [{"class": "Camera", "depth": -1}]},
        {"name": "Writer", "components": [{"class": "LabelWriter"}]})" + std::string(",") +
                     renderer("A", "Wall", "[1,1,1,1]", 0)));
    RecordingBackend backend;
    RenderModule& r = render();
    r.setBackend(&backend);
    r.setScreenSize({800, 600});
    UiDrawList widgets;
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.text = "widgets";
    widgets.items.push_back(item);
    // The source returns a pointer to the local list, so that list has to stay alive for as long
    // as frames are run here.
    r.addScreenSource([&] { return &widgets; });
    frame();
    // The engine outlives this local backend, so it must be detached before the test returns.
    r.setBackend(nullptr);
    // Two views still make one scene call, since the frame carries both of them. The 1 is the
    // single renderer, and the widgets go out before the overlay.
    const std::vector<std::string> expected{"begin 800", "scene 1", "screen widgets", "screen overlay"};
    EXPECT_EQ(backend.calls, expected);
    // The camera below the main one is hidden by it; the mirror draws on top.
    ASSERT_EQ(r.lastFrame().views.size(), 2u);
    EXPECT_NEAR(r.lastFrame().views[0].position.z, -6.0f, 1e-4f);
    EXPECT_EQ(r.lastFrame().views[1].viewport, glm::vec4(0.7f, 0.7f, 0.3f, 0.3f));
    EXPECT_EQ(r.overlayLabels().drawList().items.size(), 0u);  // kept for one frame only
}

TEST_F(RenderScene, LightsReachTheFrameWithTheirLook)
{
    ASSERT_TRUE(load(std::string(kCamera) + R"(,
        {"name": "Rear", "position": [0, 1, -2], "rotation": [0, 180, 0],
         "components": [{"class": "Light", "type": "spot", "intensity": 0, "range": 6, "spotAngle": 60}]})"));
    // The file sets intensity 0. Colour and intensity are written straight to the component's
    // fields, and the next frame must pick them up.
    Light& l = comp<Light>("Rear");
    l.color = {1, 0, 0, 1};
    l.intensity = 1.5f;
    frame();
    ASSERT_EQ(render().lastFrame().lights.size(), 1u);
    const RenderFrame::Light& fl = render().lastFrame().lights[0];
    EXPECT_EQ(fl.type, RenderFrame::Light::Type::Spot);
    EXPECT_EQ(fl.color, glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(fl.intensity, 1.5f);
    // Half a turn about y takes the forward axis from +z to -z.
    EXPECT_NEAR(fl.direction.z, -1.0f, 1e-5f);  // turned to shine backwards
    obj("Rear").setActive(false);
    frame();
    EXPECT_TRUE(render().lastFrame().lights.empty());
}

// The frame lists the enabled lights in the order they were enabled: one
// switched off and on again, between frames or within one, comes last, and
// one switched off or destroyed is gone, whatever order they leave in.
TEST_F(RenderScene, LightsReachTheFrameInTheOrderTheyWereEnabled)
{
    std::string objects = kCamera;
    for (int i = 0; i < 6; ++i)
        objects += ",{\"name\": \"L" + std::to_string(i) + "\", \"components\": [{\"class\": \"Light\", \"range\": " +
                   std::to_string(i + 1) + "}]}";
    ASSERT_TRUE(load(objects));
    // Runs a frame, then joins the light ranges into one string. L0 to L5 have ranges 1 to 6, so
    // each digit is the light's number plus one and the string shows the order.
    auto ranges = [&] {
        frame();
        std::string out;
        for (const RenderFrame::Light& l : render().lastFrame().lights) out += std::to_string(int(l.range));
        return out;
    };
    EXPECT_EQ(ranges(), "123456");
    obj("L1").setActive(false);
    obj("L4").setActive(false);
    obj("L0").setActive(false);
    // L1, L4 and L0 drop out with ranges 2, 5 and 1; the others keep their order and do not fill
    // the gaps from the end.
    EXPECT_EQ(ranges(), "346");
    obj("L2").setActive(false);
    obj("L2").setActive(true);  // off and on within one frame
    obj("L0").setActive(true);
    // L2 (range 3) went off and on before any frame could see it, yet it moves behind 4 and 6. L0
    // (range 1) was enabled after it and comes last.
    EXPECT_EQ(ranges(), "4631");
    engine->scenes().destroy(obj("L5"));
    obj("L3").setActive(false);
    frame();  // the destruction happens at the end of it
    // L5 (range 6) is destroyed and L3 (range 4) is off, which leaves 3 and 1 in their order.
    EXPECT_EQ(ranges(), "31");
}

TEST_F(RenderScene, DevelopmentLinesReachTheFrameOnlyWhenSwitchedOn)
{
    ASSERT_TRUE(load(std::string(kCamera) + R"(, {"name": "Lines", "components": [{"class": "LineWriter"}]})"));
    frame();
    // The behaviour asks for a line in each update, but none is passed on while drawing is off.
    EXPECT_TRUE(render().lastFrame().lines.empty());
    DebugDraw::setEnabled(true);
    frame();
    ASSERT_EQ(render().lastFrame().lines.size(), 1u);
    EXPECT_EQ(render().lastFrame().lines[0].color, glm::vec4(1, 0, 1, 1));
    // Puts the switch back to off, the state the first half of this test relies on.
    DebugDraw::setEnabled(false);
}

} // namespace
} // namespace eng
