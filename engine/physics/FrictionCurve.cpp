/*
 * Computes tyre grip as a piecewise curve over the size of the slip, ignoring its sign.
 */
#include "engine/physics/FrictionCurve.h"

#include <cmath>

namespace eng {

float FrictionCurve::evaluate(float slip) const
{
    const float s = std::fabs(slip);
    float v;
    // An extremumSlip of 0 takes this branch, which keeps the division further down away from
    // zero.
    if (extremumSlip <= 0.0f || s >= extremumSlip) {
        if (s >= asymptoteSlip || asymptoteSlip <= extremumSlip) {
            v = asymptoteValue;
        } else {
            const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
            // Smoothstep: with the forward defaults, slip 0.6 gives t = 0.5 and a value of 0.75.
            v = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
        }
    } else {
        v = extremumValue * s / extremumSlip;
    }
    return v * stiffness;
}

float FrictionCurve::limit(float slip) const
{
    if (std::fabs(slip) <= extremumSlip) return extremumValue * stiffness;
    return evaluate(slip);
}

float FrictionCurve::slope() const
{
    const float es = extremumSlip > 1e-4f ? extremumSlip : 1e-4f;
    return extremumValue * stiffness / es;
}

} // namespace eng
