// The board build: the real colouring scene building a 128 × 128 and a 256 × 256 board column by
// column, every frame timed (engine CPU on the headless back end). Prints per build the worst
// frame, the frames over 16.7 and 33 ms, and the worst column: what a frame cost beyond drawing
// the same board again unchanged, over the columns it added (that redraw grows with the squares
// already there, whatever the frame adds; the game keeps an unchanged frame undrawn, the bench
// draws it anyway). A frame in which the camera also moved (the board framed again as the
// tutorial's caption shows) draws every quad anew for the camera: it counts as a frame, not as a
// column. The palette is made in the frame after the last column's squares (which adds none): it
// is given whole, on its own; the median column says what a column costs where the worst one also
// says what else the machine did. The build's frames run from the first column to half a second
// after the palette shows. It also counts the allocations of 64 KiB or more made in the columns'
// frames: a list that grows as the board does shows there, copying itself in a column's time;
// and the page faults in a column's frame, where the new objects' memory is first touched.
// Usage: bench_build [runs] [side] — min/median over the runs, of both boards or the one given.
// Never fails on time. `bash bench/build-instructions.sh` counts each column's instructions:
// callgrind dumps at the start of every frame, of every unchanged redraw and at their ends.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include <sys/resource.h>

#include "engine/platform/headless/TestHost.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"

#include "ColoringBoard.h"
#include "Figures.h"

using namespace engine;

namespace {
constexpr std::size_t kLargeAllocation = 64 * 1024;
std::atomic<int> largeAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (size >= kLargeAllocation) largeAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

using Clock = std::chrono::steady_clock;

long PageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Out of line, so callgrind sees where each frame and each redraw begins and ends.
[[gnu::noinline]] void MeasuredEnd() { asm volatile(""); }
[[gnu::noinline]] void StepFrame(TestHost& host) {
    host.Step();
    MeasuredEnd();
}
[[gnu::noinline]] void RedrawUnchanged(RenderSystem& render, World& world) {
    render.Render(world);
    MeasuredEnd();
}

// After the last column the palette shows and the camera frames the board again: part of the build.
constexpr int kSettlingFrames = 30;

struct Build {
    double worstFrame = 0, worstColumn = 0;
    double medianColumn = 0;
    double paletteFrame = 0;  // the frame after the last column's, which makes the palette
    int frames = 0, over16 = 0, over33 = 0;
    int largeInColumns = 0;  // allocations of kLargeAllocation or more in the columns' frames
    double medianFaults = 0, worstFaults = 0;  // page faults in a column's frame
};

Build TimeBuild(int side) {
    TestHost host;
    bench::ChooseBoard(side);
    bench::LoadColoring(host);
    Build build;
    int columns = 0, lastFrame = -1;
    std::vector<double> columnCosts, columnFaults;
    for (int frame = 0; frame < 60 * 20 && frame != lastFrame; ++frame) {
        const Camera* camera = Camera::Main();
        const Vec3 cameraWas = camera ? camera->transform.Position() : Vec3{};
        const float sizeWas = camera ? camera->orthographicSize.Get() : 0;
        const int largeWere = largeAllocations.load(std::memory_order_relaxed);
        const long faultsWere = PageFaults();
        const auto start = Clock::now();
        StepFrame(host);
        const double ms = Milliseconds(start, Clock::now());
        const long faults = PageFaults() - faultsWere;
        const int large = largeAllocations.load(std::memory_order_relaxed) - largeWere;
        camera = Camera::Main();
        const bool cameraMoved = camera && (camera->transform.Position() != cameraWas || camera->orthographicSize != sizeWas);
        GameObject* object = GameObject::Find(ImageGridGenerator::ObjectName);
        const int now = object ? object->GetComponent<ImageGridGenerator>()->columnCounter : 0;
        ColorPalette* palette = bench::FindPalette();
        const bool paletteShown = palette && palette->isInitialized;
        if (now > columns && !paletteShown && !cameraMoved) {
            // A frame with nothing new keeps the last one undrawn: this one is drawn anyway (and
            // checked), for what every frame that changes pays for the squares already there.
            RenderSystem& render = *host.GetWorld().GetSystem<RenderSystem>();
            render.CheckKeptFrames(true);
            const auto redraw = Clock::now();
            RedrawUnchanged(render, host.GetWorld());
            const double unchangedMs = Milliseconds(redraw, Clock::now());
            render.CheckKeptFrames(false);
            columnCosts.push_back((ms - unchangedMs) / (now - columns));
            build.worstColumn = std::max(build.worstColumn, columnCosts.back());
            columnFaults.push_back(static_cast<double>(faults));
            build.worstFaults = std::max(build.worstFaults, columnFaults.back());
            build.largeInColumns += large;
        }
        columns = now;
        if (columns == 0) continue;  // the scene itself loading, before the first column
        ++build.frames;
        build.worstFrame = std::max(build.worstFrame, ms);
        build.over16 += ms > 1000.0 / 60;
        build.over33 += ms > 1000.0 / 30;
        if (lastFrame < 0 && columns >= side && paletteShown) {
            build.paletteFrame = ms;
            lastFrame = frame + kSettlingFrames;
        }
    }
    build.medianColumn = FiguresOf(columnCosts).median;
    build.medianFaults = FiguresOf(columnFaults).median;
    return build;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int only = argc > 2 ? std::atoi(argv[2]) : 0;
    for (int side : {128, 256}) {
        if (only && side != only) continue;
        std::vector<double> worstFrames, worstColumns, medianColumns, paletteFrames;
        Build last;
        for (int run = 0; run < runs; ++run) {
            last = TimeBuild(side);
            worstFrames.push_back(last.worstFrame);
            worstColumns.push_back(last.worstColumn);
            medianColumns.push_back(last.medianColumn);
            paletteFrames.push_back(last.paletteFrame);
        }
        const Figures frame = FiguresOf(worstFrames), column = FiguresOf(worstColumns), typical = FiguresOf(medianColumns),
                      palette = FiguresOf(paletteFrames);
        std::printf("%dx%d build over %d frames: worst frame %.2f / %.2f ms, worst column %.2f / %.2f ms, "
                    "median column %.2f / %.2f ms, the palette's frame %.2f / %.2f ms (min / median of %d "
                    "runs); last run: %d frames over 16.7 ms, %d over 33 ms, %d allocations of 64 KiB or more in "
                    "columns, page faults in a column's frame %.0f median, %.0f at most\n",
                    side, side, last.frames, frame.min, frame.median, column.min, column.median, typical.min,
                    typical.median, palette.min, palette.median, runs, last.over16, last.over33, last.largeInColumns,
                    last.medianFaults, last.worstFaults);
    }
    return 0;
}
