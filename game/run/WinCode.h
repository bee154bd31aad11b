#pragma once
// Finds the level manager on its first frame and keeps it; nothing reads it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class ClassRegistry;
}

class LevelManager;

class WinCode : public eng::Behaviour {
public:
    bool bol_Win = false;  // never set or read

    LevelManager* foundLevelManager() const;

    static void describe(eng::ClassRegistry& registry);

protected:
    void onStart() override;

private:
    eng::Ref<LevelManager> levelManager;
};
