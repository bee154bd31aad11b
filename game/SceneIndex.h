#pragma once
// The game's scenes by their index in assets/build.json.
namespace sceneindex {

inline constexpr int kMenu = 0;
inline constexpr int kGarage = 1;
inline constexpr int kDriving = 2;

} // namespace sceneindex
