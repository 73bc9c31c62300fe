#pragma once
// The real colouring scene on a generated square board, shared by the benches.
#include <filesystem>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/host/Driver.h"
#include "engine/resources/ImageCodec.h"
#include "engine/resources/Resources.h"
#include "engine/services/Services.h"
#include "game/board/ColorPalette.h"
#include "game/board/DirectLevel.h"
#include "game/board/ImageGridGenerator.h"
#include "game/progress/GameData.h"
#include "scenes/ColoringScene.h"

namespace bench {

constexpr int kColours = 10;

/// Ten colours in bands of irregular width, so every colour has a few large regions.
inline std::filesystem::path WriteBoard(const std::filesystem::path& folder, int side) {
    engine::PixelImage image{side, side, {}};
    for (int row = 0; row < side; ++row) {
        for (int x = 0; x < side; ++x) {
            const int band = ((x / 13) + (row / 11)) % kColours;
            for (int c = 0; c < 3; ++c) image.rgba.push_back(static_cast<uint8_t>((band * 37 + c * 71) % 256));
            image.rgba.push_back(255);
        }
    }
    const std::filesystem::path path = folder / ("bench-board-" + std::to_string(side) + ".png");
    engine::WritePng(path.string(), image);
    return path;
}

/// Makes the next colouring scene open a generated board of the given side.
inline void ChooseBoard(int side) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pd-bench-board";
    std::filesystem::create_directories(folder);
    engine::Resources::SetRoot(PD_ASSETS_DIR);
    engine::Services::SetData(std::make_unique<engine::PersistentData>(folder));
    GameData::Initialize(1, 0);
    OpenLevelDirectly({WriteBoard(folder, side).string()});
}

/// Starts loading the colouring scene; its board is built over the frames that follow.
inline void LoadColoring(engine::Driver& driver) {
    driver.GetWorld().Loader().AddSceneToBuild("3 Coloring", BuildColoringScene);
    driver.GetWorld().Loader().LoadScene("3 Coloring");
}

inline ColorPalette* FindPalette() {
    engine::GameObject* object = engine::GameObject::Find(ColorPalette::ObjectName);
    return object ? object->GetComponent<ColorPalette>() : nullptr;
}

/// Opens the board and steps until it is built and its palette ready; null when it never is.
inline ColorPalette* OpenBoard(engine::Driver& driver, int side) {
    ChooseBoard(side);
    LoadColoring(driver);
    driver.Step();
    ColorPalette* palette = nullptr;
    const bool ready = driver.RunUntil([&] {
        palette = FindPalette();
        return palette && palette->isInitialized;
    }, 10);
    driver.Step(3);
    return ready ? palette : nullptr;
}

}  // namespace bench
