#pragma once
// Its presence (active and enabled in a loaded scene) switches on widget
// routing, keyboard bindings of widgets and the over-a-widget test. A scene
// without one has inert widgets; touches still reach the game.
#include "engine/core/Behaviour.h"

namespace eng {

class ClassRegistry;

class EventSystem : public Behaviour {
public:
    // Whether an active, enabled EventSystem is in the loaded scenes.
    static bool present();
    // The over-a-widget test for a Touch's fingerId (see UiSystem); false
    // when no EventSystem is present.
    static bool isPointerOverWidget(int fingerId);

    static void describe(ClassRegistry& registry);

protected:
    void onEnable() override;
};

} // namespace eng
