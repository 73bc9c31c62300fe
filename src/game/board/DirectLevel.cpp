/*
 * Makes an image file from disk the current level by keeping its decoded texture and filling
 * GameData as if the level had been chosen. The board later asks for the texture by image name,
 * which is the file's path.
 */
#include "game/board/DirectLevel.h"

#include "engine/log/Log.h"
#include "engine/resources/FileIo.h"
#include "game/board/LevelImage.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataManager.h"

namespace {
struct DirectLevel {
    std::string imageName;
    std::shared_ptr<engine::Texture> texture;
};
// Created on first use and kept until the program ends, so the texture outlives the change of
// scene.
DirectLevel& Current() {
    static DirectLevel level;
    return level;
}
}  // namespace

bool OpenLevelDirectly(const LevelOverride& level) {
    std::optional<std::vector<uint8_t>> bytes = engine::ReadFileBytes(level.path);
    if (!bytes) {
        engine::Log::Error("Cannot read the level image " + level.path);
        return false;
    }
    std::string error;
    // Reading and decoding come before any shared state is changed, so a failure leaves the
    // current level and saving as they were.
    auto texture = LevelImage::Decode(*bytes, level.path, error);
    if (!texture) {
        engine::Log::Error("The level image " + level.path + " cannot be used: " + error);
        return false;
    }
    // The path as the image name: no asset has it, so no illustration is found either.
    Current() = {level.path, texture};
    // Saving is turned off before the GameData values below replace the player's own.
    GameDataManager::SetWritesDisabled(true);
    GameData::SetWasLevelFinished(false);
    GameData::SetLastPlayedLevel(-1);
    GameData::SetCurrentImageName(level.path);
    GameData::SetPixelColor(level.pixelColor);
    GameData::SetBackgroundColor(level.backgroundColor);
    GameData::SetBucketLeft(level.bucketCount);
    return true;
}

std::shared_ptr<engine::Texture> DirectLevelTexture(const std::string& imageName) {
    const DirectLevel& level = Current();
    return !level.texture || level.imageName != imageName ? nullptr : level.texture;
}
