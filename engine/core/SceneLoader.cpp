/*
 * Keeps an ordered list of scene builders and turns load requests into scene switches at a fixed
 * point of the frame. A request only records what is wanted; EndFrame makes waiting asynchronous
 * loads ready, and ActivatePending picks one target, has the tree replace its scenes and runs the
 * builder.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>

#include "engine/core/SceneTree.h"
#include "engine/log/Log.h"

namespace engine {

// The position in the list becomes the build index, so the first scene added is 0.
void SceneLoader::AddSceneToBuild(std::string name, SceneBuilder builder) {
    buildList_.push_back({std::move(name), std::move(builder)});
}

// An index outside the list throws std::out_of_range, where LoadScene logs and returns false.
const std::string& SceneLoader::SceneNameAt(int buildIndex) const { return buildList_.at(buildIndex).name; }

// With duplicate names the first one added is found.
int SceneLoader::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool SceneLoader::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuild()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
        return false;
    }
    // Overwrites an earlier request: LoadScene(1) and then LoadScene(2) before the next activation
    // builds only scene 2.
    pendingScene_ = buildIndex;
    return true;
}

bool SceneLoader::LoadScene(const std::string& name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + name + "' is not in the build");
        return false;
    }
    return LoadScene(index);
}

std::shared_ptr<SceneLoad> SceneLoader::LoadSceneAsync(int buildIndex) {
    auto load = std::make_shared<SceneLoad>(buildIndex);
    if (buildIndex < 0 || buildIndex >= SceneCountInBuild()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
        return nullptr;
    }
    pendingLoads_.push_back(load);
    return load;
}

std::shared_ptr<SceneLoad> SceneLoader::LoadSceneAsync(const std::string& name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + name + "' is not in the build");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

bool SceneLoader::ActivatePending(SceneTree& tree) {
    // The newest request wins; a ready asynchronous load counts as a request made now.
    std::shared_ptr<SceneLoad> activating;
    for (auto& load : pendingLoads_)
        if (load->ready_) activating = load;
    int target = pendingScene_;
    if (activating) target = activating->buildIndex_;
    if (target < 0) return false;
    // Cleared before the builder runs, so a LoadScene call made from inside it is kept for the
    // next activation.
    pendingScene_ = -1;
    Scene& scene = tree.BeginScene(buildList_[target].name, target);
    {
        SceneTree::ConstructionScope scope(tree);
        buildList_[target].builder(scene);
    }
    // Ready loads that lost to a later one are reported done as well; loads requested while
    // building are not ready yet and stay.
    std::erase_if(pendingLoads_, [](const std::shared_ptr<SceneLoad>& load) {
        if (!load->ready_) return false;
        load->done_ = true;
        return true;
    });
    return true;
}

void SceneLoader::EndFrame() {
    for (auto& load : pendingLoads_) load->ready_ = true;
}

}  // namespace engine
