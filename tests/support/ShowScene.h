#pragma once
// Scene data written in a test, loaded and swapped in as the active scene. A
// scene that does not load fails the test with every line the loader gave.
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

inline eng::Scene& showScene(eng::Engine& engine, const std::string& file, const std::string& sceneJson)
{
    std::vector<std::string> errors;
    auto scene = eng::SceneLoader::parseScene(file, sceneJson, 0, &errors);
    if (!scene) {
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        throw std::runtime_error("fixture scene failed to load:\n" + all);
    }
    eng::Scene& shown = *scene;
    engine.scenes().swapIn(std::move(scene));
    return shown;
}

} // namespace testsupport
