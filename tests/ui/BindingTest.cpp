/*
 * Drives onClick bindings from scene JSON through to their effects: touches or a by-name call fire
 * a button, its bindings run in list order, and the Target component records what it was asked to
 * do. The tests read that record with take(), which also empties it, so each check sees just what
 * happened since the last one. Other tests load faulty scenes and inspect the first error, or copy
 * a button and look at where its references point.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"

using namespace uitest;

namespace {

// A garage-like screen: buy buttons pass themselves to one operation, a
// notice closes itself without game code.
const char* kShopScene = R"({"objects": [
  {"name": "Events", "components": [{"class": "EventSystem"}]},
  {"name": "Shop", "components": [{"class": "Target", "label": "Shop"}]},
  {"name": "Canvas", "rect": {}, "components": [{"class": "Canvas"}], "children": [
    {"name": "Buy6", "tag": "buy6",
     "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [100,100], "sizeDelta": [100,50]},
     "components": [{"class": "Image"},
                    {"class": "Button", "onClick": [{"object": "Shop", "call": "Target.Take", "arg": "Canvas/Buy6"},
                                                    {"show": "Canvas/Notice"}]}]},
    {"name": "Notice", "active": false,
     "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "sizeDelta": [0,0]},
     "components": [{"class": "Image", "color": "#00000080"}],
     "children": [{"name": "Close",
                   "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [640,360], "sizeDelta": [80,40]},
                   "components": [{"class": "Image"},
                                  {"class": "Button", "onClick": [{"hide": "Canvas/Notice"},
                                                                  {"object": "Shop", "call": "Target.Poke"}]}]}]}
  ]}
]})";

} // namespace

class Bindings : public UiTest {};

TEST_F(Bindings, AClickPassesTheSceneObjectAndShowsAndHidesObjects)
{
    show(kShopScene);
    frame();
    // Buy6 is anchored to the canvas corner (0, 0), so its anchoredPosition is also the point to
    // touch.
    down(1, {100, 100});
    up(1, {100, 100});
    // An entry reads label, operation, then the name of the object passed as argument.
    EXPECT_EQ(take(), (std::vector<std::string>{"Shop.Take Buy6"}));
    // Comes from the second binding of the same click, so one button can both call an operation
    // and show an object.
    EXPECT_TRUE(obj("Canvas/Notice").activeSelf());

    // The notice now covers the buy button: a press there reaches nothing.
    down(1, {100, 100});
    // Notice is stretched over the whole canvas by its 0 to 1 anchors and comes after Buy6 among
    // the children. Its Image takes the touch and has no Button to act on it.
    up(1, {100, 100});
    EXPECT_TRUE(take().empty());

    down(1, {640, 360});
    up(1, {640, 360});
    EXPECT_FALSE(obj("Canvas/Notice").activeSelf());
    // The first binding hides Notice, the parent of the very button being clicked. The rest of the
    // list must still run, or Target.Poke would be lost.
    EXPECT_EQ(take(), (std::vector<std::string>{"Shop.Poke"})) << "the binding after the hide still runs";
}

TEST_F(Bindings, BindingsMadeInCodeAndCalledByName)
{
    show(kShopScene);
    frame();
    auto& buy = comp<eng::Button>("Canvas/Buy6");
    // Drops the two bindings from the scene; otherwise "Shop.Take Buy6" would appear in the record
    // as well.
    buy.onClick().clear();
    buy.onClick().push_back(eng::UiBinding::call(obj("Shop"), "Target", "Poke"));
    // A null argument is still a valid call: the operation runs and the record shows "none".
    buy.onClick().push_back(eng::UiBinding::callWith(obj("Shop"), "Target", "Take", nullptr));
    // Runs the onClick list by operation name, with no touch involved. Both bindings fire in the
    // order they were added.
    EXPECT_TRUE(engine->classes().call(buy, "click"));
    EXPECT_EQ(take(), (std::vector<std::string>{"Shop.Poke", "Shop.Take none"}));
}

TEST_F(Bindings, BindingMistakesAreLoadErrorsNamingTheField)
{
    // The first member is raw JSON for a single binding, the second a piece of text that the
    // resulting error must contain.
    struct Case {
        const char* binding;
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"object": "Shop", "call": "Nope.Poke"})", "unknown class \"Nope\""},
        {R"({"object": "Shop", "call": "Target.Pokes"})", "Target has no operation \"Pokes\"; its operations are: Poke, Take"},
        {R"({"object": "Shop", "call": "Target.Poke", "arg": "Shop"})", "Target.Poke takes no argument"},
        {R"({"object": "Shop", "call": "Target.Take"})", "takes one scene object"},
        {R"({"object": "Shop", "call": "Poke"})", "is not \"Class.operation\""},
        {R"({"object": "Canvas", "call": "Target.Poke"})", "has no Target"},
        {R"({"object": "Shopp", "call": "Target.Poke"})", "no object at path \"Shopp\""},
        {R"({"hide": "Shop", "object": "Shop"})", "takes only the object path"},
        {R"({"object": "Shop", "cal": "Target.Poke"})", "unknown key \"cal\""},
        {R"("Target.Poke")", "expected a binding"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        // Pastes the binding in as the sole entry of Btn's onClick. Shop has a Target and Canvas
        // has none, which the "has no Target" case relies on.
        const std::string scene = std::string(R"({"objects": [
          {"name": "Shop", "components": [{"class": "Target"}]},
          {"name": "Canvas", "rect": {}, "components": [{"class": "Canvas"}], "children": [
            {"name": "Btn", "rect": {}, "components": [{"class": "Button", "onClick": [)") +
                                  c.binding + "]}]}]}]}";
        const auto errors = loadErrors(scene);
        // Guards the errors[0] reads below. A failure here leaves the whole test, so later cases
        // do not run.
        ASSERT_FALSE(errors.empty());
        // The first error has to lead an author to the mistake: file, object path, component,
        // field, and then the reason.
        EXPECT_NE(errors[0].find("ui.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("/Canvas/Btn"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("Button"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("onClick"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.mentions), std::string::npos) << errors[0];
    }
}

TEST_F(Bindings, AnUnknownKeyNameIsALoadError)
{
    // "Up" is accepted, so the error must single out the second entry of the list.
    const auto errors = loadErrors(R"({"objects": [
      {"name": "Canvas", "rect": {}, "components": [{"class": "Canvas"}], "children": [
        {"name": "Pedal", "rect": {}, "components": [{"class": "WidgetKeys", "keys": ["Up", "Upp"]}]}]}]})");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("keys"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("unknown key \"Upp\""), std::string::npos) << errors[0];
}

TEST_F(Bindings, InstantiatedCopiesBindTheirOwnObjects)
{
    show(kShopScene);
    frame();
    eng::SceneObject& copy = eng::Scenes::instantiate(obj("Canvas/Buy6"), &obj("Canvas").transform());
    copy.setName("Buy6Copy");
    auto& button = *copy.getComponent<eng::Button>();
    ASSERT_FALSE(button.onClick().empty());
    // In the scene the argument is Canvas/Buy6, the button's own object. Were it left pointing at
    // the original, clicking the copy would pass the wrong object to Target.Take.
    EXPECT_EQ(button.onClick()[0].argument.get(), &copy) << "a reference inside the copied object follows the copy";
    // Shop lies outside the copied object, so the copy shares it with the original.
    EXPECT_EQ(button.onClick()[0].target.get(), &obj("Shop"));
}
