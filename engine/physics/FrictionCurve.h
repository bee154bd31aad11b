#pragma once
// Tyre grip against slip. Grip rises with slip up to the extremum, then falls
// to the asymptote and stays there; the value is a friction coefficient
// (force per unit of load), scaled by stiffness.
namespace eng {

struct FrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;  // multiplies the whole curve; 0 gives no grip

    // Coefficient at |slip|: linear up to the extremum, smooth fall to the asymptote.
    float evaluate(float slip) const;
    // The grip available to a tyre that slipped by `slip` last step: the extremum
    // until the tyre slides past it, then the falling part of the curve.
    float limit(float slip) const;
    // Force per unit load per unit slip in the linear part.
    float slope() const;

    static FrictionCurve forwardDefault() { return {0.4f, 1.0f, 0.8f, 0.5f, 1.0f}; }
    static FrictionCurve sidewaysDefault() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }
};

} // namespace eng
