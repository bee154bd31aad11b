// Scene data parser: any bytes, as a scene and as a template, must give a
// scene or load errors, never a crash, a hang, undefined behaviour or a leak.
// Prefabs resolve in data/, which holds templates that include themselves.
#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// One field of every kind the loader reads.
class Target : public eng::Behaviour {
public:
    int count = 0;
    float speed = 0.0f;
    double precise = 0.0;
    bool flag = false;
    std::string label;
    glm::vec3 offset{0.0f};
    glm::vec4 colour{1.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    eng::Ref<eng::SceneObject> other;
    eng::Ref<Target> peer;
    std::vector<eng::Ref<eng::SceneObject>> list;
    std::vector<float> numbers;
};

eng::Engine& engine()
{
    static std::unique_ptr<eng::Engine> e = [] {
        auto made = std::make_unique<eng::Engine>(CLEARANCE_FUZZ_DATA);
        eng::Log::setStdout(false);
        made->classes()
            .add<Target>("Target")
            .field("count", &Target::count)
            .range(0, 10)
            .field("speed", &Target::speed)
            .range(-100, 100)
            .field("precise", &Target::precise)
            .field("flag", &Target::flag)
            .field("label", &Target::label)
            .field("offset", &Target::offset)
            .field("colour", &Target::colour)
            .field("turn", &Target::turn)
            .field("other", &Target::other)
            .field("peer", &Target::peer)
            .field("list", &Target::list)
            .field("numbers", &Target::numbers);
        return made;
    }();
    return *e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    eng::Engine& e = engine();
    (void)e;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    auto scene = eng::SceneLoader::parseScene("fuzz.json", text, -1, &errors);
    if (!scene == errors.empty()) __builtin_trap();  // a scene, or errors: never both, never neither
    errors.clear();
    auto root = eng::SceneLoader::parseTemplate("fuzz.json", text, &errors);
    if (!root == errors.empty()) __builtin_trap();
    return 0;
}
