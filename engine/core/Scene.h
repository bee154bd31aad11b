#pragma once
// A loaded scene: its root objects, owned.
#include "engine/core/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Position in the build list; -1 for a scene loaded from a file by path
    // and for the scene of objects kept across loads.
    int buildIndex() const { return buildIndex_; }
    const std::string& path() const { return path_; }
    void setPath(std::string p) { path_ = std::move(p); }

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    SceneObject& addRoot(std::unique_ptr<SceneObject> o);
    std::unique_ptr<SceneObject> releaseRoot(SceneObject& o);
    // A root or descendant by path "A/B/C"; nullptr if none.
    SceneObject* find(const std::string& path) const;

private:
    std::string name_;
    int buildIndex_;
    std::string path_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

} // namespace eng
