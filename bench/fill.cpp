// A bucket fill over a whole board of one colour (16,384 squares): the fill's own work, with
// drawing off, stepping frames until every square is coloured.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/headless/TestHost.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/Square.h"

using namespace engine;

namespace {

constexpr int kSide = 128;
const Color kGoal{0.2f, 0.6f, 0.4f, 1};

std::vector<Square*> MakeBoard() {
    GameObject& generator = GameObject::Create("ImageGridGenerator");
    std::vector<Square*> squares;
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) {
            GameObject& cell = GameObject::Create("Square", &generator.transform);
            cell.transform.localPosition = {float(x), float(y), 0};
            cell.AddComponent<SpriteRenderer>();
            Square& square = cell.AddComponent<Square>();
            square.expectedColor = kGoal;
            square.childIndex = squares.size();
            squares.push_back(&square);
        }
    }
    // Below, above, left, right, as the grid generator links them.
    auto at = [&](int x, int y) { return squares[static_cast<size_t>(x * kSide + y)]; };
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) {
            Square& s = *at(x, y);
            if (y > 0) s.neighbours.emplace_back(at(x, y - 1));
            if (y + 1 < kSide) s.neighbours.emplace_back(at(x, y + 1));
            if (x > 0) s.neighbours.emplace_back(at(x - 1, y));
            if (x + 1 < kSide) s.neighbours.emplace_back(at(x + 1, y));
        }
    }
    return squares;
}

void BucketFillWholeBoard(benchmark::State& state) {
    std::unique_ptr<TestHost> host;
    for (auto _ : state) {
        state.PauseTiming();
        host.reset();  // the last board's teardown is not the fill's
        host = std::make_unique<TestHost>();
        host->world.SetRenderingEnabled(false);
        std::vector<Square*> squares = MakeBoard();
        host->Step();
        Square& first = *squares[static_cast<size_t>(kSide / 2 * kSide + kSide / 2)];
        state.ResumeTiming();
        first.StartCoroutine(first.UseBucketOnAllNeighboursOfSameColor(kGoal));
        while (!squares.front()->isColored || !squares.back()->isColored) host->Step();
    }
}
BENCHMARK(BucketFillWholeBoard)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
