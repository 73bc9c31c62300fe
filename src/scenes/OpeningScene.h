#pragma once
// The opening scene (build index 0): the application core, the save manager, the hidden test
// panel, all kept across loads, and the jingle.
#include <string>
#include <vector>

#include "engine/core/Scene.h"

void BuildOpeningScene(engine::Scene& scene);

/// What the opening's first frame shows that takes long to decode (its picture and the jingle),
/// for the program to decode while its window opens.
struct OpeningAssets {
    std::vector<std::string> textures, clips;
};
OpeningAssets OpeningSceneAssets();
