/*
 * Feeds JSON text straight to the scene loader and checks what comes out: a scene, a template, or
 * nullptr with error lines. The failing cases call parseScene with an error list and get no scene
 * at all. The passing ones go through show() and then look at the live objects with obj() and
 * comp(). Probe is the component whose fields the JSON fills, and take() hands back the events
 * logged since it was last called.
 */
#include "CoreFixture.h"

using namespace test;

namespace {

// One scene text with a single mistake in it; what names the case in a failure trace.
struct ErrorCase {
    const char* what;
    const char* scene;
    const char* expected;  // a fragment of the one error line
};

} // namespace

class LoaderTest : public EngineTest {};

TEST_F(LoaderTest, ContentErrorsNameFileObjectClassAndField)
{
    const ErrorCase cases[] = {
        {"unknown class", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"class": "Prob"}]}]}]})",
         "level.json: object /A/B: class Prob: unknown class"},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"class": "Probe", "valu": 3}]}]})",
         "level.json: object /A, class Probe, field valu: unknown field"},
        {"wrong kind", R"({"objects": [{"name": "A", "components": [{"class": "Probe", "value": "three"}]}]})",
         "level.json: object /A, class Probe, field value: expected a whole number, got text"},
        {"outside its range", R"({"objects": [{"name": "A", "components": [{"class": "Probe", "value": 11}]}]})",
         "level.json: object /A, class Probe, field value: 11 is outside its range 0 to 10"},
        {"path to nothing", R"({"objects": [{"name": "A", "components": [{"class": "Probe", "target": "Nowhere/X"}]}]})",
         "level.json: object /A, class Probe, field target: no object at path \"Nowhere/X\""},
        {"bad array entry", R"({"objects": [{"name": "A", "components": [{"class": "Probe", "list": ["A", 4]}]}]})",
         "level.json: object /A, class Probe, field list: entry 1: expected an object path or null"},
        {"unknown object key", R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})",
         "level.json: object /A: unknown key \"positon\""},
        {"not JSON", R"({"objects": [)", "level.json: not valid JSON"},
        {"not a scene", R"([1, 2])", "level.json: a scene file must be"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> errors;
        EXPECT_EQ(eng::SceneLoader::parseScene("level.json", c.scene, 0, &errors), nullptr);
        // One mistake must give one line, with no follow-on errors; the assert also guards
        // errors[0] below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
}

TEST_F(LoaderTest, FieldsLeftOutKeepTheConstructorValues)
{
    // A names B before B appears in the text, and B is inactive, so references are matched to
    // objects only once B exists, active or not.
    show(R"({"objects": [{"name": "A", "tag": "Mane", "active": true, "position": [1, 2, 3], "rotation": [0, 90, 0],
             "components": [{"class": "Probe", "speed": 2.5, "list": ["B", null, "A/C"]}],
             "children": [{"name": "C"}]},
            {"name": "B", "active": false}]})");
    Probe& p = comp<Probe>("A");
    EXPECT_EQ(p.value, 0);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    // null fills a slot with an empty reference, so A/C stays at index 2.
    ASSERT_EQ(p.list.size(), 3u);
    EXPECT_EQ(p.list[0].get(), &obj("B"));
    EXPECT_FALSE(p.list[1].alive());
    EXPECT_EQ(p.list[2].get(), &obj("A/C"));
    EXPECT_TRUE(obj("A").compareTag("Mane"));
    EXPECT_FALSE(obj("A").compareTag("mane")) << "tags compare exactly";
    EXPECT_NEAR(obj("A").transform().forward().x, 1.0f, 1e-6f);
}

TEST_F(LoaderTest, InstantiateCopiesATemplateAndRenamesInnerReferences)
{
    // Paths inside a template start at the name of the template's own root, not at a scene.
    auto tmpl = eng::SceneLoader::parseTemplate("layout.json", R"({"object": {"name": "Layout", "position": [0, 0, 5],
        "components": [{"class": "Probe", "label": "L", "target": "Layout/Goal"}],
        "children": [{"name": "Goal", "tag": "Win", "components": [{"class": "Probe", "label": "G", "target": "./"}]}]}})");
    ASSERT_NE(tmpl, nullptr);
    show(R"({"objects": [{"name": "Run", "position": [10, 0, 0]}]})");
    // Drops the events of the scene load, so the next take() holds only what instantiate caused.
    take();
    eng::SceneObject& copy = eng::Scenes::instantiate(*tmpl, &obj("Run").transform());
    // Parent before child, and create right before enable; there is no start event, as no frame
    // has run yet.
    EXPECT_EQ(take(), (std::vector<std::string>{"L.create", "L.enable", "G.create", "G.enable"}));
    EXPECT_EQ(&copy, &obj("Run/Layout"));
    EXPECT_EQ(copy.getComponent<Probe>()->target.get(), &obj("Run/Layout/Goal")) << "points into the copy";
    EXPECT_EQ(obj("Run/Layout/Goal").getComponent<Probe>()->target.get(), &copy) << "./ is the template root";
    EXPECT_NEAR(copy.transform().position().x, 10.0f, 1e-6f) << "the template's local pose, under the new parent";
    EXPECT_NEAR(copy.transform().position().z, 5.0f, 1e-6f);
    EXPECT_FALSE(tmpl->getComponent<Probe>()->isActiveAndEnabled()) << "a template gets no notifications";
}

TEST_F(LoaderTest, RequiredComponentsAreAdded)
{
    struct Needs : eng::Behaviour {};
    engine->classes().add<Needs>("Needs").requireComponent<Probe>();
    // The text asks for Needs alone, so a Probe on A can only come from the requirement.
    show(R"({"objects": [{"name": "A", "components": [{"class": "Needs"}]}]})");
    EXPECT_NE(obj("A").getComponent<Probe>(), nullptr);
}

TEST_F(LoaderTest, MalformedShapesAreLoadErrorsNeverCrashes)
{
    // Wrong JSON types where an object, a name or a path belongs, a number too big for 32 bits,
    // and a prefab path with no file.
    const char* cases[] = {
        R"({"objects": ["just text"]})",
        R"({"objects": [{"name": 5}]})",
        R"({"objects": [{"name": "A", "children": ["x", 3, null]}]})",
        R"({"objects": [{"name": "A", "components": [{"class": 7}, "Probe", null]}]})",
        R"({"objects": [{"name": "A", "components": [{"class": "Probe", "value": 99999999999}]}]})",
        R"({"objects": [{"name": "A", "components": [{"class": "Probe", "target": ["A"]}]}]})",
        R"({"objects": [{"name": "A", "prefab": 12}]})",
        R"({"objects": [{"name": "A", "prefab": "no/such/file.json"}]})",
        R"({"objects": [{"name": "A", "rect": 3}]})",
        R"({"objects": {"name": "A"}})",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        std::vector<std::string> errors;
        EXPECT_NO_THROW(EXPECT_EQ(eng::SceneLoader::parseScene("bad.json", c, 0, &errors), nullptr));
        // Only at least one line is asked for, as a text may hold several mistakes, such as the
        // three bad children of A.
        ASSERT_FALSE(errors.empty());
        // rfind with position 0 matches only at the very start, so this is a prefix test.
        EXPECT_EQ(errors[0].rfind("bad.json: ", 0), 0u) << errors[0];
    }
}
