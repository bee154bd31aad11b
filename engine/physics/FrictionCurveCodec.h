/*
 * Converts a friction curve to and from a JSON object, rejecting input that is not an object, has
 * an unknown key or holds a non-number.
 */
#pragma once
// Scene data for a friction curve: an object with any of extremumSlip,
// extremumValue, asymptoteSlip, asymptoteValue and stiffness (numbers);
// keys left out keep their defaults.
#include "engine/core/FieldCodec.h"
#include "engine/physics/FrictionCurve.h"

namespace eng {

template <>
struct FieldCodec<FrictionCurve> {
    static bool read(const nlohmann::json& j, FrictionCurve& out, LoadContext&, std::string& err)
    {
        if (!j.is_object()) return err = std::string("expected an object of curve values, got ") + jsonKind(j), false;
        // Works on a copy that starts from the caller's values: keys left out keep them, and a
        // failure halfway through leaves out untouched.
        FrictionCurve c = out;
        for (auto it = j.begin(); it != j.end(); ++it) {
            float* slot = nullptr;
            if (it.key() == "extremumSlip") slot = &c.extremumSlip;
            else if (it.key() == "extremumValue") slot = &c.extremumValue;
            else if (it.key() == "asymptoteSlip") slot = &c.asymptoteSlip;
            else if (it.key() == "asymptoteValue") slot = &c.asymptoteValue;
            else if (it.key() == "stiffness") slot = &c.stiffness;
            // An unknown key fails the load, so a misspelt name is reported and not silently
            // ignored.
            if (!slot)
                return err = "unknown curve value \"" + it.key() +
                             "\"; use extremumSlip, extremumValue, asymptoteSlip, asymptoteValue or stiffness",
                       false;
            if (!it->is_number()) return err = "curve value \"" + it.key() + "\" must be a number", false;
            *slot = it->get<float>();
        }
        out = c;
        return true;
    }
    static nlohmann::json write(const FrictionCurve& c)
    {
        // Writes all five values under the names read() accepts, so a written curve can be read
        // back whatever the defaults are.
        return {{"extremumSlip", c.extremumSlip},
                {"extremumValue", c.extremumValue},
                {"asymptoteSlip", c.asymptoteSlip},
                {"asymptoteValue", c.asymptoteValue},
                {"stiffness", c.stiffness}};
    }
};

} // namespace eng
