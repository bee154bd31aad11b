#pragma once
// Aims the follow-and-orbit rig on its own object at the selected car, once,
// on its first frame: follow and look-at target both become the follow point
// of the car selector's selected index. The selector's first frame runs
// before this one (its first-frame order is lower), so the index is settled.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace eng {
class ClassRegistry;
class OrbitRig;
class Transform;
} // namespace eng

class Movement_Selct_Car;

class FreeLoock_Camera_Manege : public eng::Behaviour {
public:
    // One follow point per car, in the selector's car index order.
    std::vector<eng::Ref<eng::Transform>> transforms_Car_Postion;
    eng::Ref<Movement_Selct_Car> movement_Selct_Car;

    static void describe(eng::ClassRegistry& registry);

protected:
    void onStart() override;

private:
    eng::Ref<eng::OrbitRig> freeLook;  // the rig on this object, found on the first frame
};
