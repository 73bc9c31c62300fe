#pragma once
// Opens the colouring scene on any PNG, for level authors and QA: the image need not be among
// the assets, and the player's saved game is left alone.
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/resources/Texture.h"

struct LevelOverride {
    std::string path;
    engine::Color pixelColor = engine::Color::White();
    engine::Color backgroundColor{0.5f, 0.5f, 0.5f, 1};
    int bucketCount = 3;
};

/// Makes the PNG the current level and turns saving off; false (with the reason logged) when the
/// file cannot be read or is no image a level can have. The caller then loads "3 Coloring".
bool OpenLevelDirectly(const LevelOverride& level);

/// The texture of a level opened directly, when `imageName` names it; null otherwise.
std::shared_ptr<engine::Texture> DirectLevelTexture(const std::string& imageName);
