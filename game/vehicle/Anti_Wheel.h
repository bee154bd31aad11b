#pragma once
// Lets a wheel ride over kerbs and ledges: every frame a fan of short rays
// through the lower part of the wheel, from its centre and both side faces,
// finds anything but the car itself reaching into the wheel's circle, and
// eases the wheel collider's radius up by the deepest intrusion; with nothing
// there it eases back to the radius the wheel had when created.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RaycastParams.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace eng {
class ClassRegistry;
class Transform;
class WheelCollider;
} // namespace eng

class Movement;

class Anti_Wheel : public eng::Behaviour {
public:
    bool useWheelAntiStuck = true;
    int32_t raysNumber = 36;       // fan steps; the fan has raysNumber + 1 directions
    float raysMaxAngle = 180.0f;   // fan width in degrees, centred on straight down
    float wheelWidth = 0.25f;      // between the two side probes, world units
    eng::Ref<eng::Transform> wheelModel;  // the visible wheel: centre and axle

    // Fan direction i in degrees from forward, about the wheel's right axis.
    float fanAngle(int i) const;
    float restRadius() const { return orgRadius; }

    static constexpr float kEaseRate = 5.0f;  // per second

    static void describe(eng::ClassRegistry& registry);

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    float deepestIntrusion(eng::WheelCollider& wheel) const;
    void refreshFan() const;

    eng::Ref<eng::WheelCollider> _wheelCollider;
    eng::Ref<Movement> carController;
    float orgRadius = 0.0f;
    // The fan as last built, and the buffers its batch reuses every frame.
    mutable int32_t fanRays = 0;
    mutable float fanMaxAngle = 0.0f;
    mutable std::vector<glm::vec2> fanHalfTurns;  // (cos, sin) of half of each direction's angle
    mutable std::vector<eng::RaycastParams> fanScratch;
    mutable std::vector<std::optional<eng::RaycastHit>> hitScratch;
};
