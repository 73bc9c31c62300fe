// Frame cost with a full board (16,384 squares with their number labels), the cost of making
// one square, and finding an object by name among 30,000.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/host/Driver.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/headless/TestHost.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr int kSide = 128;  // 16,384 squares

struct ClickableSquare : Behaviour {
    int clicks = 0;
    void OnMouseUpAsButton() override { ++clicks; }
};

// The parents under which squares and labels are made. The pointers own nothing and must be
// replaced once those objects are destroyed.
struct Board {
    Transform* squares;
    Transform* labels;
};

Board MakeBoardRoots() {
    GameObject& generator = GameObject::Create("ImageGridGenerator");
    GameObject& numbers = GameObject::Create("NumberCanvas");
    numbers.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    // Labels are laid out at 100 canvas units per square, and this scale brings them back to world
    // units: the label for x = 5 sits at 500 and lands on 5, over its square.
    numbers.transform.localScale = {0.01f, 0.01f, 1};
    return {&generator.transform, &numbers.transform};
}

// Sets up what is needed once, the assets root and the camera, and leaves the parents to
// MakeBoardRoots, so a benchmark can renew the board and keep its camera.
Board MakeBoard() {
    Resources::SetRoot(PD_ASSETS_DIR);
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = kSide / 2.f;  // the whole board on screen: the worst case
    // Square positions run from 0 to 127, so their middle is 63.5, half a unit less than half the
    // side.
    cameraObject.transform.localPosition = {kSide / 2.f - 0.5f, kSide / 2.f - 0.5f, -10};
    return MakeBoardRoots();
}

void AddSquare(const Board& board, int x, int y) {
    GameObject& square = GameObject::Create("Square", board.squares);
    square.transform.localPosition = {float(x), float(y), 0};
    square.AddComponent<SpriteRenderer>().color = {x / float(kSide), y / float(kSide), 0.5f, 1};
    square.AddComponent<BoxCollider2D>();
    square.AddComponent<ClickableSquare>();
    GameObject& label = GameObject::Create("Number", board.labels);
    label.transform.localPosition = {x * 100.f, y * 100.f, 0};
    label.transform.sizeDelta = {100, 100};
    Text& text = label.AddComponent<Text>();
    // Gives the numbers 0 to 11, so labels have one or two digits: x = 1, y = 6 gives 13 % 12 = 1.
    text.text = std::to_string((x * 7 + y) % 12);
    text.fontSize = 60;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = {0.3f, 0.3f, 0.3f, 1};
}

void FillBoard(const Board& board) {
    for (int x = 0; x < kSide; ++x)
        for (int y = 0; y < kSide; ++y) AddSquare(board, x, y);
}

// Out of line, so a profiler can count the timed frames alone
// (valgrind --tool=callgrind --toggle-collect='*SteadyFrame*').
[[gnu::noinline]] void SteadyFrame(TestHost& host) { host.Step(); }

// Two frames run before the timing, so the loop measures a board that has already been drawn. The
// quad count is read after the loop and belongs to the last frame.
void FrameHeadless(benchmark::State& state) {
    TestHost host;
    FillBoard(MakeBoard());
    host.Step(2);
    for (auto _ : state) SteadyFrame(host);
    state.counters["quads"] = static_cast<double>(host.backend.LastQuadCount());
}
BENCHMARK(FrameHeadless)->Unit(benchmark::kMillisecond);

void FrameSdl(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SdlBackendSettings settings;
    settings.size = {1920, 1080};
    // Waiting for the display would put its refresh interval into the measured time.
    settings.vsync = false;
    settings.audio = false;
    settings.softwareRenderer = true;
    std::string error;
    std::unique_ptr<SdlBackend> backend = SdlBackend::Create(settings, &error);
    if (!backend) {
        state.SkipWithError(("no SDL back end: " + error).c_str());
        return;
    }
    // Locals are destroyed in reverse order: the driver goes first, then the world, then the back
    // end, so the driver never outlives what it was given.
    World world;
    InstallDefaultSystems(world);
    Driver driver(world, *backend);
    FillBoard(MakeBoard());
    driver.Step(2);
    for (auto _ : state) driver.Step();
    state.SetLabel(backend->RendererName());
}
BENCHMARK(FrameSdl)->Unit(benchmark::kMillisecond);

void InstantiateSquare(benchmark::State& state) {
    TestHost host;
    Board board = MakeBoard();
    int made = 0;
    for (auto _ : state) {
        // Places squares row by row: number 130 goes to x = 2, y = 1. A board is renewed after
        // 4096 squares, or 32 full rows, and the next goes on at row 32, so squares on one board
        // never share a place.
        AddSquare(board, made % kSide, (made / kSide) % kSide);
        if (++made % 4096 == 0) {
            // Keep the scene at a board's size: a fresh board, outside the timing.
            state.PauseTiming();
            GameObject::Destroy(&board.squares->gameObject);
            GameObject::Destroy(&board.labels->gameObject);
            host.Step();
            // The old pointers lead to destroyed objects, so the new parents must be in place
            // before the next AddSquare.
            board = MakeBoardRoots();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(InstantiateSquare)->Unit(benchmark::kMicrosecond);

// Thirty groups with 999 children each make 30,000 objects, and the wanted one is added last,
// outside the groups. The name occurs once, so there is a single object to find.
void FindAmong30000(benchmark::State& state) {
    TestHost host;
    for (int group = 0; group < 30; ++group) {
        GameObject& parent = GameObject::Create("Group" + std::to_string(group));
        for (int i = 0; i < 999; ++i) GameObject::Create("Object", &parent.transform);
    }
    GameObject::Create("Wanted");
    for (auto _ : state) benchmark::DoNotOptimize(GameObject::Find("Wanted"));
}
BENCHMARK(FindAmong30000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
