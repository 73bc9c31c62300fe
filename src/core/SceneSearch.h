#pragma once
// The first component of a type in a scene, as an editor's drag-and-drop reference would find it.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Orvane::Core {

/// Depth first over the scene's roots, inactive objects included; null when there is none.
template <class T>
T* FindInScene(const engine::Scene* scene) {
    if (!scene) return nullptr;
    for (const auto& root : scene->Roots())
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    return nullptr;
}

/// In the active scene.
template <class T>
T* FindInActiveScene() {
    return FindInScene<T>(engine::World::Current().Tree().ActiveScene());
}

}  // namespace Orvane::Core
