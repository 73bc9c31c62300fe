#pragma once
// A loaded scene: its name, its place in the build list and its root objects.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& Name() const { return name_; }
    /// −1 for the scene of objects kept across loads.
    int BuildIndex() const { return buildIndex_; }
    std::vector<std::unique_ptr<GameObject>>& Roots() { return roots_; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    /// True while its objects are being torn down (scene load, world teardown).
    bool IsUnloading() const { return unloading_; }

private:
    friend class SceneTree;
    bool unloading_ = false;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
