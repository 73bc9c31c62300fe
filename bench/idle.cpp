// What an idle 128 × 128 board costs per frame (update and draw list, headless): at rest with
// nothing changing at all, and with the selected colour's highlight breathing. Rounds of the two
// alternate, each a fixed number of frames, so a profiler counts the same work on every run:
//   valgrind --tool=callgrind --toggle-collect='*FramesAtRest*' build/release/bench/bench_idle 1
// Usage: bench_idle [rounds] [frames per round] — prints min/median of the thread's CPU time per
// frame. Never fails on time.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/headless/TestHost.h"
#include "game/board/BoardLook.h"
#include "game/board/ImageGridGenerator.h"

#include "ColoringBoard.h"
#include "Figures.h"

using namespace engine;

namespace {

double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Out of line, named and kept apart (not folded into one), so a profiler can count just these frames.
[[gnu::noipa]] double FramesAtRest(TestHost& host, int frames) {
    const double start = CpuMilliseconds();
    host.Step(frames);
    return (CpuMilliseconds() - start) / frames;
}

[[gnu::noipa]] double FramesBreathing(TestHost& host, int frames) {
    const double start = CpuMilliseconds();
    host.Step(frames);
    return (CpuMilliseconds() - start) / frames;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
    TestHost host;
    if (!bench::OpenBoard(host, 128)) {
        std::fprintf(stderr, "bench_idle: the board was not built\n");
        return 1;
    }
    auto* look = GameObject::Find(ImageGridGenerator::ObjectName)->GetComponent<BoardLook>();
    std::vector<double> atRest, breathing;
    for (int r = 0; r < rounds; ++r) {
        look->SetEnabled(false);  // the highlight holds still: nothing moves, nothing changes
        host.Step();
        atRest.push_back(FramesAtRest(host, frames));
        look->SetEnabled(true);
        host.Step();
        breathing.push_back(FramesBreathing(host, frames));
    }
    const Figures rest = FiguresOf(atRest), breath = FiguresOf(breathing);
    std::printf("128x128 board, CPU per frame (update + draw list, headless), %d rounds of %d frames:\n"
                "  at rest    %.3f / %.3f ms (min / median)\n  breathing  %.3f / %.3f ms\n",
                rounds, frames, rest.min, rest.median, breath.min, breath.median);
    return 0;
}
