#pragma once
// A layout trigger: when the car drives into it, shows one object and hides
// another. Leaving does nothing, so the swap stays.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class ClassRegistry;
class Collider;
class SceneObject;
} // namespace eng

class Pushing : public eng::Behaviour {
public:
    eng::Ref<eng::SceneObject> Open;   // shown when the car enters
    eng::Ref<eng::SceneObject> Close;  // hidden when the car enters

    static void describe(eng::ClassRegistry& registry);

protected:
    void onTriggerEnter(eng::Collider& other) override;
};
