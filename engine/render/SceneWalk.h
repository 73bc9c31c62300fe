#pragma once
// Visits objects in hierarchy order across the loaded scenes: the scenes in load order, then the
// objects kept across loads (so an overlay kept alive draws over the scene on equal sorting).
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

/// visit(object) returns whether to descend into the object's children.
template <typename Visit>
void WalkHierarchy(const std::vector<std::unique_ptr<GameObject>>& objects, Visit& visit) {
    for (const auto& object : objects)
        if (visit(*object)) WalkHierarchy(object->transform.ChildrenStorage(), visit);
}

template <typename Visit>
void WalkScenes(const World& world, Visit&& visit) {
    const auto& scenes = world.Tree().Scenes();
    for (size_t i = 1; i < scenes.size(); ++i) WalkHierarchy(scenes[i]->Roots(), visit);
    if (!scenes.empty()) WalkHierarchy(scenes.front()->Roots(), visit);
}

}  // namespace engine
