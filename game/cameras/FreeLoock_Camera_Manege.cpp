/*
 * Finds the orbit rig on its own object and gives it the follow point that stands at the
 * selector's Lent_Movement index. It does so once, so a later change of the index does not move
 * the rig to another car.
 */
#include "game/cameras/FreeLoock_Camera_Manege.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Fault.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/OrbitRig.h"
#include "game/vehicle/Movement_Selct_Car.h"

using namespace eng;

void FreeLoock_Camera_Manege::describe(ClassRegistry& r)
{
    r.add<FreeLoock_Camera_Manege>("FreeLoock_Camera_Manege")
        .field("transforms_Car_Postion", &FreeLoock_Camera_Manege::transforms_Car_Postion)
        .field("movement_Selct_Car", &FreeLoock_Camera_Manege::movement_Selct_Car);
}

void FreeLoock_Camera_Manege::onStart()
{
    freeLook = &need(object().getComponent<OrbitRig>(), "the OrbitRig on the free-look manager's object");
    // A missing or empty entry is a fault of the scene: the rig keeps its targets.
    Transform& point =
        *at(transforms_Car_Postion, movement_Selct_Car->Lent_Movement, "FreeLoock_Camera_Manege.transforms_Car_Postion");
    // Both targets are the same point, so the rig circles what it looks at.
    freeLook->follow = &point;
    freeLook->lookAt = &point;
}
