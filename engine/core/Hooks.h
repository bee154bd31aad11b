#pragma once
// The notifications a behaviour class overrides, as the class registry records
// them: only behaviours with a hook are walked for it each frame.
#include <cstdint>

namespace eng {

enum Hook : uint32_t {
    HookStart = 1u << 0,
    HookUpdate = 1u << 1,
    HookFixedUpdate = 1u << 2,
    HookLateUpdate = 1u << 3,
    HookOverlay = 1u << 4,
    HookCollision = 1u << 5,
    HookTriggerEnter = 1u << 6,
    HookTriggerExit = 1u << 7,
    HookPause = 1u << 8,
    HookQuit = 1u << 9,
};

} // namespace eng
