#pragma once
// The one dispatcher of the driving scene between the driving controls and
// the cars: on its first frame it turns the car-model switch's raised flag
// into the selected car index and points the follow camera at the first
// active car; then it steps only the selected car and forwards the widget
// handlers to its controller and rear lights.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace eng {
class ClassRegistry;
class Transform;
} // namespace eng

class Movement;
class Light_Car;
class CarSystem;
class CameraFBI;

class Movement_Selct_Car : public eng::Behaviour {
public:
    std::vector<eng::Ref<::Movement>> Movement;  // in car index order
    std::vector<eng::Ref<Light_Car>> light_car;
    eng::Ref<CarSystem> carSystem;
    int32_t Lent_Movement = 0;  // selected index into Movement
    int32_t Lent_Light = 0;     // the same index into light_car
    eng::Ref<CameraFBI> cameraFBI;

    // The selected controller and rear lights, looked up anew at each use.
    ::Movement& selected() const;
    Light_Car& selectedLights() const;

    void Run_Car_Down();
    void NO_Run_Car_UP();
    void Break_Down();
    void Break_Up();
    void Light_Break_Down();
    void Light_Break_Up();
    void Dande_Slider_Light();
    void ChapAngel_Wheel_Down();
    void RastAngel_Wheel_Down();
    void Angel_Wheel_Up();

    // Its first frame runs before those of components that read Lent_Movement.
    static constexpr int kFirstFrameOrder = -100;

    static void describe(eng::ClassRegistry& registry);

protected:
    void onStart() override;
    void onUpdate() override;
    void onFixedUpdate() override;

private:
    ::Movement* selectedOrNone() const;
    std::vector<eng::Ref<eng::Transform>> list_Transform_Car;
};
