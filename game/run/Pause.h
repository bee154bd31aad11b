#pragma once
// The pause commands of a scene and its pause panel: stop and resume game
// time, go back to the menu. The panel is hidden on the first frame and when
// the application is sent to the background or quits; the scene's widget
// bindings show it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class ClassRegistry;
class SceneObject;
} // namespace eng

class Pause : public eng::Behaviour {
public:
    eng::Ref<eng::SceneObject> PusePanel;

    void Stop();
    void Resume();
    void Menu();

    static void describe(eng::ClassRegistry& registry);

protected:
    void onStart() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
};
