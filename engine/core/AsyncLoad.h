#pragma once
// The progress of a scene load requested with Scenes::loadAsync.
namespace eng {

struct AsyncLoad {
    float progress = 0.0f;  // 0 to 1
    bool done = false;
    int buildIndex = -1;
    int framesWaited = 0;
};

} // namespace eng
