#pragma once
// The level lock: numbers the level buttons when the menu is created and
// locks every level above the highest unlocked index ("MXLVL"): the button's
// image turns mid grey and its level button stops taking the pointer. Applied
// once; nothing unlocks a button while the menu is open.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/vec4.hpp>

#include <vector>

namespace eng {
class ClassRegistry;
class Transform;
} // namespace eng

class LevelManager;

class Lock_Level : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> transform_Parent_Marhele;  // the level-button container

    static constexpr glm::vec4 kLockedColor{0.5f, 0.5f, 0.5f, 1.0f};

    static void describe(eng::ClassRegistry& registry);

protected:
    void onCreate() override;

private:
    std::vector<eng::Ref<eng::Transform>> list_Marhale;
    eng::Ref<LevelManager> levelManager;  // found at creation, never read
};
