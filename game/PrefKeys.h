#pragma once
// Every key the game reads or writes in the preferences store, named once.
// The strings are the file's names (a person sees them in the preferences
// file, and saves made by earlier builds use them): never rename one.
#include <cstdint>
#include <string>

namespace prefkeys {

// Progress (LevelManager, the level menu).
inline constexpr const char* kCoin = "Coin";          // int, the coin balance; may go negative
inline constexpr const char* kLevel = "LVL";          // int, index of the level to play
inline constexpr const char* kMaxLevel = "MXLVL";     // int, highest level index reached
inline constexpr const char* kLevelPage = "PageLevel";  // int, the level menu's page of twenty

// The day's bonus levels (Bounes_Script, the level buttons, LevelManager).
inline constexpr const char* kBonusTime = "Bonus24Time";          // string, wall-clock stamp of the draw
inline constexpr const char* kArmedBonus = "CurrentBonusLevel";  // int, level index started as a bonus
// int, slot k (0 to 7) of the day's draw: a level number (index + 1).
inline std::string bonusSlot(int k) { return "Bonus_" + std::to_string(k); }
// int, 1 once the bonus of level index i is paid. 64-bit so any stored level number gives a key.
inline std::string bonusUsed(std::int64_t levelIndex) { return "BonusUsed_" + std::to_string(levelIndex); }

// Cars (garage, CarSystem). Car numbers run 1 to 8.
inline constexpr const char* kSelectedCar = "CheckSelected";         // int, car to drive; 1 when missing
inline constexpr const char* kLastSelectedCar = "LastCheckSelected";  // int, the one ControlShop last mirrored
inline std::string carBought(int car) { return "UnBuy" + std::to_string(car); }      // int, 1 once bought (2 to 8)
inline std::string carSelected(int car) { return "UnSelect" + std::to_string(car); }  // int, 1 on the selected car
inline std::string carChecked(int car) { return "CheckCar" + std::to_string(car); }   // int, ControlShop's mirror

// Settings.
inline constexpr const char* kSound = "Seda";               // int, 1 sound on (AudioManager, Setting)
inline constexpr const char* kEngineSound = "Sound";        // int, 1 engine sound on (Stting_Car)
inline constexpr const char* kSteeringMode = "ModeFarmun";  // int, steering layout
inline constexpr const char* kTargetFps = "TargetFPS";      // int, frames per second; set to 120 when missing

// The follow camera's view, kept across runs (floats).
inline constexpr const char* kCameraDistance = "saveDistance";
inline constexpr const char* kCameraPitch = "savePitch";
inline constexpr const char* kCameraYawOffset = "saveYawOffset";

// Interstitial ads: requests since the last one shown, and how many it takes.
inline constexpr const char* kInterstitialCount = "InterstitialCount";
inline constexpr const char* kInterstitialTarget = "InterstitialTarget";

} // namespace prefkeys
