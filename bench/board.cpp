// Frame cost of the real colouring scene on a 128 × 128 board (16,384 squares, ten colours):
// at rest with the selected colour's highlight breathing, at rest with nothing changing at all,
// in shape mode, and while a bucket fill spreads with its notes. A frame at 60 Hz has 16.7 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/platform/headless/TestHost.h"
#include "game/board/BoardLook.h"
#include "game/board/ColorPalette.h"
#include "game/board/ImageGridGenerator.h"
#include "game/board/ShapeMode.h"
#include "game/board/Square.h"
#include "game/board/ToolPalette.h"

#include "ColoringBoard.h"

using namespace engine;

namespace {

constexpr int kSide = 128;
using bench::kColours;

struct Board {
    std::unique_ptr<TestHost> host = std::make_unique<TestHost>();
    ColorPalette* palette = bench::OpenBoard(*host, kSide);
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

// Nothing moves and nothing changes: the highlight holds still.
void BoardFrameAtRest(benchmark::State& state) {
    Board& board = TheBoard();
    ShapeMode::Set(false);
    auto* look = GameObject::Find(ImageGridGenerator::ObjectName)->GetComponent<BoardLook>();
    look->SetEnabled(false);
    board.host->Step();
    for (auto _ : state) board.host->Step();
    look->SetEnabled(true);
}
BENCHMARK(BoardFrameAtRest)->Unit(benchmark::kMicrosecond)->MinTime(2);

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

// The board is built before any benchmark runs, so each one times (and profiles) only its frames.
int main(int argc, char** argv) {
    TheBoard();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
