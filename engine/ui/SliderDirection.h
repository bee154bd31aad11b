/*
 * Maps slider directions to and from their scene data names; read and write have to use the same
 * four spellings for a saved scene to load again.
 */
#pragma once
// Which way a slider's value grows on screen; scene data writes "leftToRight"
// (default), "rightToLeft", "bottomToTop" or "topToBottom".
#include "engine/core/FieldCodec.h"

namespace eng {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct FieldCodec<SliderDirection> {
    // A value that is not a string matches none of the names and ends in the error, which quotes
    // the JSON found. On failure out keeps its former value.
    static bool read(const nlohmann::json& j, SliderDirection& out, LoadContext&, std::string& err)
    {
        const std::string s = j.is_string() ? j.get<std::string>() : std::string();
        if (s == "leftToRight") out = SliderDirection::LeftToRight;
        else if (s == "rightToLeft") out = SliderDirection::RightToLeft;
        else if (s == "bottomToTop") out = SliderDirection::BottomToTop;
        else if (s == "topToBottom") out = SliderDirection::TopToBottom;
        else
            return err = "expected \"leftToRight\", \"rightToLeft\", \"bottomToTop\" or \"topToBottom\", got " +
                         j.dump(),
                   false;
        return true;
    }
    static nlohmann::json write(SliderDirection d)
    {
        switch (d) {
        case SliderDirection::RightToLeft: return "rightToLeft";
        case SliderDirection::BottomToTop: return "bottomToTop";
        case SliderDirection::TopToBottom: return "topToBottom";
        // Covers LeftToRight, and any value outside the enumerators.
        default: return "leftToRight";
        }
    }
};

} // namespace eng
