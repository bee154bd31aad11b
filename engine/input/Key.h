#pragma once
// Keyboard keys the engine knows by name. Scripts and scene data name keys by
// the text after "Key::" (case does not matter): "Space", "LeftControl", "A",
// "0", "Up", "F1". Physical layout: the window backend maps by key position's
// label on a US layout, so "W" is the key labelled W there.
#include <cstddef>
#include <optional>
#include <string_view>

namespace eng {

enum class Key : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Up, Down, Left, Right,
    Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

inline constexpr size_t kKeyCount = size_t(Key::Count);

// The key named `name` (case-insensitive; digits are "0".."9", arrows "Up",
// "Down", "Left", "Right"; "Enter" is accepted for Return). Empty when unknown.
std::optional<Key> keyFromName(std::string_view name);
// The canonical name of `key` ("Space", "0", "Up"); "None" for Key::None.
std::string_view keyName(Key key);

} // namespace eng
