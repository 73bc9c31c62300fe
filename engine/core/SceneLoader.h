#pragma once
// A world's build list of scenes and the loads asked for. A load replaces every loaded scene but
// the persistent one at the start of the next frame; an asynchronous load is done no earlier.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneLoad.h"

namespace engine {

class Scene;
class SceneTree;

class SceneLoader {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    void AddSceneToBuild(std::string name, SceneBuilder builder);
    int SceneCountInBuild() const { return static_cast<int>(buildList_.size()); }
    const std::string& SceneNameAt(int buildIndex) const;
    int BuildIndexOf(const std::string& name) const;
    /// Replaces every loaded scene at the start of the next frame.
    bool LoadScene(int buildIndex);
    bool LoadScene(const std::string& name);
    /// Single-mode load whose done flag turns true no earlier than the next frame.
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);

    // Frame steps.
    /// Builds the scene asked for last, if any; true when one was built.
    bool ActivatePending(SceneTree& tree);
    /// Asynchronous loads asked for this frame become ready for the next.
    void EndFrame();

private:
    struct BuildEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<BuildEntry> buildList_;
    int pendingScene_ = -1;
    std::vector<std::shared_ptr<SceneLoad>> pendingLoads_;
};

}  // namespace engine
