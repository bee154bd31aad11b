// Instantiating an object copies every scene-data field of every component
// class, engine and game alike, and none of what the engine keeps about the
// original (module registrations, voices, bodies).
#include "tests/game/GameFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/NotCopied.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/RenderModule.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

using namespace test;
using eng::ClassInfo;
using eng::Component;
using eng::FieldInfo;
using nlohmann::json;

namespace {

class ComponentCopyTest : public GameTest {
protected:
    eng::SceneObject& make(const std::string& name, eng::Transform* parent = nullptr)
    {
        return engine->scenes().createObject(name, parent);
    }
    // The component of `copy` standing where `original` stands on its object.
    static Component& counterpart(const eng::SceneObject& source, const Component& original,
                                  const eng::SceneObject& copy)
    {
        const auto& from = source.components();
        const auto at = std::find_if(from.begin(), from.end(), [&](const auto& c) { return c.get() == &original; });
        return *copy.components().at(size_t(at - from.begin()));
    }
};

// Values scene data may give a field, most specific first; the first one the
// field reads, keeps within its range and that differs from its default wins.
std::vector<json> candidates(const json& def, const FieldInfo& f)
{
    const double lo = f.range ? f.range->first : -1e6, hi = f.range ? f.range->second : 1e6;
    const auto within = [&](double x, double fallback) { return f.range ? lo + (hi - lo) * x : fallback; };
    std::vector<json> out;
    if (def.is_boolean()) out.push_back(!def.get<bool>());
    if (def.is_number_integer()) {
        const long long d = def.get<long long>();
        for (double x : {0.37, 0.0, 1.0}) out.push_back((long long)std::llround(within(x, double(d + 3))));
        out.push_back(d + 1);
    }
    if (def.is_number_float()) {
        const double d = def.get<double>();
        for (double x : {0.37, 0.61, 1.0, 0.0}) out.push_back(within(x, d * 1.5 + 0.375));
    }
    if (def.is_array() && !def.empty() && std::all_of(def.begin(), def.end(), [](const json& e) { return e.is_number(); })) {
        json v = json::array();
        for (size_t i = 0; i < def.size(); ++i)
            v.push_back(within(0.2 + 0.15 * double(i), def[i].get<double>() + 0.25 * double(i + 1)));
        out.push_back(v);
    }
    if (def.is_array() && !def.empty()) {
        json longer = def;
        longer.push_back(def.back());
        out.push_back(longer);
    }
    if (def.is_object()) {
        json o = def;
        for (auto& [key, value] : o.items())
            if (value.is_number()) value = value.get<double>() * 1.25 + 0.05;
        out.push_back(o);
    }
    // Texts: free text, then the names of the fields that take one of a set
    // of names. A field of a new such kind fails below until its names are here.
    std::vector<json> texts;
    if (def.is_string()) texts.push_back(def.get<std::string>() + " (copy)");
    for (const char* s : {"copied text", "directional", "spot", "point", "color", "depth", "nothing", "sky", "left",
                          "right", "center", "rightToLeft", "topToBottom", "leftToRight", "Space", "Up"})
        texts.push_back(s);
    for (const std::string& m : eng::MeshGenerator::names()) texts.push_back(m);
    if (def.is_string()) out.insert(out.end(), texts.begin(), texts.end());
    if (def.is_array() && def.empty()) {
        for (const json& t : texts) out.push_back(json::array({t}));
        for (const json& x : {json(true), json(3), json(0.5), json::array({0.25, 0.5, 0.75})})
            out.push_back(json::array({x}));
    }
    return out;
}

bool inRange(const FieldInfo& f, const Component& c)
{
    if (!f.range) return true;
    if (f.number)
        if (const auto n = f.number(c)) return *n >= f.range->first && *n <= f.range->second;
    if (f.bounds) {
        const auto [lo, hi] = f.bounds(c);
        return lo >= f.range->first && hi <= f.range->second;
    }
    return true;
}

// Gives the field of c a value other than `def`; false when no candidate fits.
bool giveNonDefault(const FieldInfo& f, Component& c, const json& def)
{
    for (const json& v : candidates(def, f)) {
        eng::LoadContext ctx;
        std::string err;
        if (f.read(c, v, ctx, err) && ctx.refs.empty() && inRange(f, c) && f.write(c) != def) return true;
    }
    return false;
}

} // namespace

TEST_F(ComponentCopyTest, InstantiatingCopiesEveryFieldOfEveryClass)
{
    eng::ClassRegistry& reg = engine->classes();
    // The copies hang under an inactive object, so none of them is enabled.
    eng::SceneObject& shelf = make("Copies");
    shelf.setActive(false);
    int classes = 0;
    for (const std::string& name : reg.names()) {
        SCOPED_TRACE(name);
        const ClassInfo& info = *reg.find(name);
        // Abstract bases: their fields are checked on the classes that inherit them.
        if (!info.create) continue;
        ASSERT_TRUE(info.clone) << "a class without a copy is left out of every instantiated template";
        std::unique_ptr<Component> fresh = reg.create(info);
        std::unique_ptr<Component> made = reg.create(info);
        std::vector<const FieldInfo*> written;
        for (const FieldInfo& f : info.fields) {
            SCOPED_TRACE(f.name);
            if (!f.write) {
                // Refs name objects of the file they were read from and are
                // remapped on instantiation; the instantiation tests cover them.
                EXPECT_TRUE(f.remap) << "a field that can be neither written nor remapped";
                continue;
            }
            const json def = f.write(*fresh);
            ASSERT_TRUE(giveNonDefault(f, *made, def)) << "no non-default value found for a field whose default is "
                                                       << def.dump();
            written.push_back(&f);
        }
        // The original is live, created and enabled, as an object of a loaded scene.
        eng::SceneObject& source = make(name);
        Component* original = made.get();
        if (info.isTransform) source.replaceTransform(std::unique_ptr<eng::Transform>(
                                  static_cast<eng::Transform*>(made.release())));
        else source.addComponent(std::move(made));
        eng::SceneObject& copy = engine->scenes().instantiate(source, &shelf.transform());
        const Component& copied = info.isTransform ? static_cast<const Component&>(copy.transform())
                                                   : counterpart(source, *original, copy);
        ASSERT_EQ(&copied.classInfo(), &info);
        for (const FieldInfo* f : written) EXPECT_EQ(f->write(copied), f->write(*original)) << f->name;
        ++classes;
    }
    EXPECT_GT(classes, 0);
}

TEST_F(ComponentCopyTest, ACopyOfALiveObjectIsRegisteredOnlyOnceEnabledAndOnItsOwn)
{
    auto& world = engine->module<eng::PhysicsWorld>();
    auto& audio = engine->module<eng::AudioSystem>();
    auto& render = engine->module<eng::RenderModule>();

    eng::SceneObject& car = make("Car");
    auto& body = car.addComponent<eng::RigidBody>();
    car.addComponent<eng::BoxCollider>();
    auto& sound = car.addComponent<eng::AudioSource>();
    sound.setClip("sounds/engine_hum.wav");
    sound.setLoop(true);
    sound.play();
    car.addComponent<eng::Camera>();
    eng::SceneObject& wheelObject = make("Wheel", &car.transform());
    wheelObject.addComponent<eng::WheelCollider>();
    frames(2);
    ASSERT_TRUE(world.bodyOf(body));
    ASSERT_TRUE(sound.isPlaying());
    const size_t voices = audio.voiceCount(), cameras = render.cameras().size();

    eng::SceneObject& shelf = make("Shelf");
    shelf.setActive(false);
    eng::SceneObject& copy = engine->scenes().instantiate(car, &shelf.transform());
    frames(1);
    auto& copiedBody = *copy.getComponent<eng::RigidBody>();
    auto& copiedSound = *copy.getComponent<eng::AudioSource>();
    EXPECT_FALSE(world.bodyOf(copiedBody)) << "an inactive copy has a body";
    EXPECT_FALSE(copiedSound.isPlaying());
    EXPECT_EQ(audio.voiceCount(), voices) << "an inactive copy has a voice";
    EXPECT_EQ(render.cameras().size(), cameras) << "an inactive copy is a camera";

    shelf.setActive(true);
    frames(1);
    EXPECT_TRUE(world.bodyOf(copiedBody));
    EXPECT_FALSE(world.bodyOf(copiedBody) == world.bodyOf(body));
    EXPECT_EQ(render.cameras().size(), cameras + 1);

    // Gone again, the copy takes none of the original's registrations with it.
    engine->scenes().destroy(copy);
    frames(2);
    EXPECT_TRUE(world.bodyOf(body));
    EXPECT_TRUE(sound.isPlaying()) << "destroying the copy stopped the original's voice";
    EXPECT_EQ(render.cameras().size(), cameras);
    EXPECT_NE(std::find(render.cameras().begin(), render.cameras().end(), car.getComponent<eng::Camera>()),
              render.cameras().end());
}

namespace {
struct Registration {
    int slot = -1;
    bool registered = false;
};
} // namespace

// Whatever way a holder is copied or moved, the new one starts fresh and an
// assigned-to one keeps its own registration.
TEST(NotCopiedTest, CopiesAndMovesStartFreshAndAssignmentKeepsTheTargetsOwn)
{
    eng::NotCopied<Registration> live;
    live.slot = 4;
    live.registered = true;
    const auto fresh = [](const Registration& r) { return r.slot == -1 && !r.registered; };
    eng::NotCopied<Registration> copied(live);
    EXPECT_TRUE(fresh(copied));
    eng::NotCopied<Registration> moved(std::move(live));
    EXPECT_TRUE(fresh(moved));
    EXPECT_EQ(live.slot, 4);  // moving leaves the original registered where it is

    eng::NotCopied<Registration> other;
    other.slot = 7;
    other = live;
    EXPECT_EQ(other.slot, 7);
    other = std::move(live);
    EXPECT_EQ(other.slot, 7);

    eng::NotCopied<std::unique_ptr<int>> owned(std::make_unique<int>(3));
    eng::NotCopied<std::unique_ptr<int>> copy(owned);
    EXPECT_EQ(copy, nullptr);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(*owned, 3);
}
