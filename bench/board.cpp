// Frame cost of the real colouring scene on a 128 × 128 board (16,384 squares, ten colours):
// at rest with the selected colour's highlight breathing, in shape mode, and while a bucket fill
// spreads with its notes. A frame at 60 Hz has 16.7 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/platform/headless/TestHost.h"
#include "engine/resources/ImageCodec.h"
#include "engine/resources/Resources.h"
#include "engine/services/Services.h"
#include "game/board/ColorPalette.h"
#include "game/board/DirectLevel.h"
#include "game/board/ImageGridGenerator.h"
#include "game/board/ShapeMode.h"
#include "game/board/Square.h"
#include "game/board/ToolPalette.h"
#include "game/progress/GameData.h"
#include "scenes/ColoringScene.h"

using namespace engine;

namespace {

constexpr int kSide = 128;
constexpr int kColours = 10;

/// Ten colours in bands of irregular width, so every colour has a few large regions.
std::filesystem::path WriteBoard(const std::filesystem::path& folder) {
    PixelImage image{kSide, kSide, {}};
    for (int row = 0; row < kSide; ++row) {
        for (int x = 0; x < kSide; ++x) {
            const int band = ((x / 13) + (row / 11)) % kColours;
            for (int c = 0; c < 3; ++c) image.rgba.push_back(static_cast<uint8_t>((band * 37 + c * 71) % 256));
            image.rgba.push_back(255);
        }
    }
    const std::filesystem::path path = folder / "bench-board.png";
    WritePng(path.string(), image);
    return path;
}

struct Board {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "pd-bench-board";
    std::unique_ptr<TestHost> host;
    ColorPalette* palette = nullptr;

    Board() {
        std::filesystem::create_directories(folder);
        Resources::SetRoot(PD_ASSETS_DIR);
        Services::SetData(std::make_unique<PersistentData>(folder));
        GameData::Initialize(1, 0);
        OpenLevelDirectly({WriteBoard(folder).string()});
        host = std::make_unique<TestHost>();
        host->world.Loader().AddSceneToBuild("3 Coloring", BuildColoringScene);
        host->world.Loader().LoadScene("3 Coloring");
        host->Step();
        host->RunUntil([&] {
            GameObject* object = GameObject::Find(ColorPalette::ObjectName);
            palette = object ? object->GetComponent<ColorPalette>() : nullptr;
            return palette && palette->isInitialized;
        }, 10);
        host->Step(3);
    }
};

Board& TheBoard() {
    static Board board;
    return board;
}

void BoardFrameWithHighlight(benchmark::State& state) {
    Board& board = TheBoard();
    ShapeMode::Set(false);
    for (auto _ : state) board.host->Step();
}
BENCHMARK(BoardFrameWithHighlight)->Unit(benchmark::kMillisecond)->MinTime(2);

void BoardFrameInShapeMode(benchmark::State& state) {
    Board& board = TheBoard();
    ShapeMode::Set(true);
    board.host->Step();  // the shapes are made on the first frame
    for (auto _ : state) board.host->Step();
    ShapeMode::Set(false);
    board.host->Step();
}
BENCHMARK(BoardFrameInShapeMode)->Unit(benchmark::kMillisecond)->MinTime(2);

void BoardFrameDuringABucketFill(benchmark::State& state) {
    Board& board = TheBoard();
    GameObject::Find(ToolPalette::ObjectName)->GetComponent<ToolPalette>()->ActivateSelectedTool(1);
    const Transform& squares = GameObject::Find(ImageGridGenerator::ObjectName)->transform;
    int colour = 0, frame = 0;
    for (auto _ : state) {
        // Every half second a new fill from the colour's first unpainted square, as a busy child taps.
        if (frame++ % 30 == 0) {
            state.PauseTiming();
            while (colour < kColours && board.palette->board->Rest(colour) == 0) ++colour;
            if (colour == kColours) {
                state.SkipWithError("the whole board is painted");
                break;
            }
            board.palette->SetSelectedColor(colour);
            auto& square = *squares.GetChild(board.palette->board->Unpainted(colour).front()).gameObject.GetComponent<Square>();
            state.ResumeTiming();
            square.ColorSquareToCorrectColor();
            square.StartCoroutine(square.UseBucketOnAllNeighboursOfSameColor());
        }
        board.host->Step();
    }
}
BENCHMARK(BoardFrameDuringABucketFill)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
