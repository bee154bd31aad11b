#pragma once
// Opens the garage on a chosen panel: when the scene switch asked for it
// before loading the garage, the panel is shown on this component's first
// frame and the request is lowered.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class ClassRegistry;
class SceneObject;
} // namespace eng

class ShopMenuLoader : public eng::Behaviour {
public:
    // Process-wide request, raised by SceneSwitch::OpenShopMenu before it loads the garage.
    static inline bool OpenShopMenu = false;

    static void describe(eng::ClassRegistry& registry);

protected:
    void onStart() override;

private:
    eng::Ref<eng::SceneObject> shopMenu;  // the panel to show
};
