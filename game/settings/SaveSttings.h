#pragma once
// A settings-panel component kept for its place in the scenes: its first
// frame and click_Save do nothing.
#include "engine/core/Behaviour.h"

namespace eng {
class ClassRegistry;
} // namespace eng

class SaveSttings : public eng::Behaviour {
public:
    void click_Save() {}

    static void describe(eng::ClassRegistry& registry);

protected:
    void onStart() override {}
};
