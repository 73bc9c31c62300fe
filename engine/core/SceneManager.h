/*
 * Passes scene requests on to the current world's loader and reads the active scene from its tree.
 * Loads are only requested here, so GetActiveScene keeps describing the old scene until the loader
 * activates the new one.
 */
#pragma once
// Scene loading for the current world.
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace engine {

// Holds its own copy of the name, so it stays readable after the scene is gone.
struct ActiveSceneInfo {
    std::string name;
    int buildIndex = -1;
};

struct SceneManager {
    static bool LoadScene(const std::string& name) { return World::Current().Loader().LoadScene(name); }
    static bool LoadScene(int buildIndex) { return World::Current().Loader().LoadScene(buildIndex); }
    static std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name) { return World::Current().Loader().LoadSceneAsync(name); }
    static std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex) { return World::Current().Loader().LoadSceneAsync(buildIndex); }
    static ActiveSceneInfo GetActiveScene() {
        const Scene* scene = World::Current().Tree().ActiveScene();
        return scene ? ActiveSceneInfo{scene->Name(), scene->BuildIndex()} : ActiveSceneInfo{};
    }
    static int SceneCountInBuildSettings() { return World::Current().Loader().SceneCountInBuild(); }
};

}  // namespace engine
