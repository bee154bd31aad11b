#pragma once
// Horizontal alignment of a label within its rectangle; scene data writes
// "left", "center" or "right".
#include "engine/core/FieldCodec.h"

namespace eng {

enum class TextAlign { Left = -1, Center = 0, Right = 1 };

template <>
struct FieldCodec<TextAlign> {
    static bool read(const nlohmann::json& j, TextAlign& out, LoadContext&, std::string& err)
    {
        const std::string s = j.is_string() ? j.get<std::string>() : std::string();
        if (s == "left") out = TextAlign::Left;
        else if (s == "center") out = TextAlign::Center;
        else if (s == "right") out = TextAlign::Right;
        else return err = "expected \"left\", \"center\" or \"right\", got " + j.dump(), false;
        return true;
    }
    static nlohmann::json write(TextAlign a)
    {
        return a == TextAlign::Left ? "left" : a == TextAlign::Right ? "right" : "center";
    }
};

} // namespace eng
