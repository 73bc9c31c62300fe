// A bucket fill over a whole board of one colour (16,384 squares): the model's own walk, and the
// same fill through the squares with drawing off, stepping frames until every square is coloured.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/headless/TestHost.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/BoardModel.h"
#include "game/board/Square.h"

using namespace engine;

namespace {

constexpr int kSide = 128;
const Color kGoal{0.2f, 0.6f, 0.4f, 1};

std::shared_ptr<BoardModel> MakeModel() {
    return std::make_shared<BoardModel>(BoardModel::FromPixels(kSide, kSide, [](int, int) { return kGoal; }));
}

// Gives the cell at column 64, row 64, from which both benchmarks start their fill.
BoardModel::Cell Middle(const BoardModel& board) { return board.CellAt(kSide / 2, kSide / 2); }

// Each iteration gets a new model, made while the clock is paused. Setting up the BucketFill is
// timed along with its waves, and DoNotOptimize keeps the compiler from dropping waves whose
// result nobody reads.
void ModelFillWholeBoard(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<BoardModel> board = MakeModel();
        state.ResumeTiming();
        BucketFill fill(*board, Middle(*board));
        while (!fill.Done()) benchmark::DoNotOptimize(fill.NextWave());
    }
}
BENCHMARK(ModelFillWholeBoard)->Unit(benchmark::kMillisecond);

// Squares are pushed in cell order, so the vector's index is the cell number; the caller relies on
// that to find the middle square. The pointers lead to components in the scene and are used only
// while that iteration's host lives.
std::vector<Square*> MakeBoard(const std::shared_ptr<BoardModel>& board) {
    GameObject& generator = GameObject::Create("ImageGridGenerator");
    std::vector<Square*> squares;
    for (BoardModel::Cell cell = 0; cell < board->CellCount(); ++cell) {
        GameObject& object = GameObject::Create("Square", &generator.transform);
        object.transform.localPosition = {float(board->Column(cell)), float(board->Row(cell)), 0};
        object.AddComponent<SpriteRenderer>();
        Square& square = object.AddComponent<Square>();
        square.expectedColor = board->ExpectedColor(cell);
        square.board = board;
        square.cell = cell;
        squares.push_back(&square);
    }
    return squares;
}

void BucketFillWholeBoard(benchmark::State& state) {
    std::unique_ptr<TestHost> host;
    for (auto _ : state) {
        state.PauseTiming();
        // Assigning the new host straight away would build it while the old one still existed; the
        // reset ends the old one first, with the clock paused.
        host.reset();  // the last board's teardown is not the fill's
        host = std::make_unique<TestHost>();
        host->world.SetRenderingEnabled(false);
        std::shared_ptr<BoardModel> board = MakeModel();
        std::vector<Square*> squares = MakeBoard(board);
        // The new objects get their first frame here, untimed.
        host->Step();
        Square& first = *squares[Middle(*board)];
        state.ResumeTiming();
        // The coroutine needs frames to go on, so the time covers every step until the model has
        // no unpainted cells left.
        first.StartCoroutine(first.UseBucketOnAllNeighboursOfSameColor());
        while (board->RestSum() > 0) host->Step();
    }
}
BENCHMARK(BucketFillWholeBoard)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
