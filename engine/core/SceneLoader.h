#pragma once
// Builds scene objects from scene data (JSON under assets/). Two phases: every
// object and component of the file is made and its fields set, then the
// references are resolved by object path. Any content error (unknown class or
// field, a value of the wrong kind or outside its range, a path that resolves
// to nothing) is reported with file, object path, class and field, and the
// load fails as a whole.
//
// File:   {"objects": [OBJECT, ...]}          a scene
//         {"object": OBJECT}                  a template (layout, car)
// OBJECT: {"name", "tag", "active", "position": [x,y,z], "rotation": [pitch,yaw,roll],
//          "scale", "rect": {screen-rectangle fields}, "prefab": "cars/car.json",
//          "components": [{"class": "Name", "enabled": true, FIELD: VALUE, ...}],
//          "children": [OBJECT, ...]}
// A reference is an object path from the file's roots ("Canvas/Pedal"), a path
// from the nearest prefab root or template root ("./Wheels/FL"), a template
// ("asset:layouts/level01.json") or null. "prefab" starts the object from that
// template's root; the entry's own keys override it, its components merge
// into the prefab's first component of the same class, and its children merge
// into the prefab's child of the same name (others are added).
//
// Limits, far above any real scene, past which a file is a load error: files
// are regular files of at most 16 MiB; arrays and objects nest at most 256
// deep in one file; objects nest at most 128 levels (children and prefabs);
// one load makes at most 50000 objects and copies at most 64 MiB of template
// text; a prefab that includes itself stops the load at the first cycle. Every
// number is finite in the field's type (1e39 is no float).
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace eng {

class SceneLoader {
public:
    // `path` is relative to the data directory (or absolute).
    static std::unique_ptr<Scene> loadScene(const std::string& path, int buildIndex);
    static std::unique_ptr<SceneObject> loadTemplate(const std::string& path);

    // From text, for tests; errors go to the log and to `errors` when given.
    static std::unique_ptr<Scene> parseScene(const std::string& fileName, const std::string& text,
                                             int buildIndex, std::vector<std::string>* errors = nullptr);
    static std::unique_ptr<SceneObject> parseTemplate(const std::string& fileName, const std::string& text,
                                                      std::vector<std::string>* errors = nullptr);
};

} // namespace eng
