#pragma once
// Numbers the level buttons by their place in the container (the same
// numbering as the level lock) and shows the coin balance in a second label.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace eng {
class ClassRegistry;
class Text;
class Transform;
} // namespace eng

class Manage_Mision_Meno : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> Parent_Mision;  // the level-button container
    eng::Ref<eng::Text> txtCoin;

    static void describe(eng::ClassRegistry& registry);

protected:
    void onStart() override;

private:
    std::vector<eng::Ref<eng::Transform>> All_Mision;
};
