// The engine's frame against its floor: the real colouring scene on a 128 × 128 board drawn by the
// engine, and the very same draw list (its vertices, indices, textures and runs, captured from the
// engine) replayed through bare SDL on the same renderer in the same window. Engine and floor run
// in alternating rounds in one process, on the software and on the OpenGL renderer; the engine's
// CPU share (update and draw list, no drawing) is timed on the headless back end. The engine draws
// every frame for the ratio; a last OpenGL line shows it as shipped, skipping frames that show
// nothing new.
// Usage: bench_floor [rounds] — prints min/median per frame and engine/floor. Never fails on time.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/headless/TestHost.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/SceneRenderer.h"

#include "ColoringBoard.h"
#include "Figures.h"

using namespace engine;

namespace {

constexpr int kSide = 128;
constexpr int kFramesPerRound = 30;
const Vec2i kWindow{1080, 1080};

/// A captured frame, copied once, drawn with nothing but SDL calls: per run its own vertices and
/// the shared quad indices, as the engine's back end hands them over.
class Replay {
public:
    Replay(SDL_Renderer* renderer, const DrawList& list) : renderer_(renderer), commands_(list.Commands()) {
        for (const DrawCommand& command : commands_) {
            const auto* first = reinterpret_cast<const SDL_Vertex*>(command.kind == DrawCommand::Kind::Geometry
                                                                        ? command.Vertices()
                                                                        : nullptr);
            vertices_.emplace_back(first, first ? first + command.quadCount * 4 : nullptr);
            quads_ += command.kind == DrawCommand::Kind::Geometry ? command.quadCount : 0;
            if (!command.texture || textures_.count(command.texture)) continue;
            const Texture& t = *command.texture;
            SDL_Texture* texture =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.Width(), t.Height());
            SDL_UpdateTexture(texture, nullptr, t.Pixels().data(), t.Width() * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, t.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            textures_[command.texture] = texture;
        }
    }
    ~Replay() {
        for (auto& [key, texture] : textures_) SDL_DestroyTexture(texture);
    }
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    size_t QuadCount() const { return quads_; }
    size_t Runs() const { return commands_.size(); }

    void Frame() {
        for (size_t i = 0; i < commands_.size(); ++i) {
            const DrawCommand& command = commands_[i];
            if (command.kind == DrawCommand::Kind::Clear) {
                const Rgba8 c(command.clearColor);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                SDL_RenderSetClipRect(renderer_, nullptr);
                if (command.clip) {
                    const SDL_Rect rect{command.clip->x, command.clip->y, command.clip->width, command.clip->height};
                    SDL_RenderFillRect(renderer_, &rect);
                } else {
                    SDL_RenderClear(renderer_);
                }
                continue;
            }
            SDL_Rect clip{};
            if (command.clip) clip = {command.clip->x, command.clip->y, command.clip->width, command.clip->height};
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_RenderSetClipRect(renderer_, command.clip ? &clip : nullptr);
            const int quads = static_cast<int>(command.quadCount);
            SDL_RenderGeometry(renderer_, command.texture ? textures_[command.texture] : nullptr, vertices_[i].data(),
                               quads * 4, QuadIndices(command.quadCount), quads * 6);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderPresent(renderer_);
    }

private:
    SDL_Renderer* renderer_;
    std::vector<DrawCommand> commands_;
    std::vector<std::vector<SDL_Vertex>> vertices_;  // per command
    size_t quads_ = 0;
    std::map<const Texture*, SDL_Texture*> textures_;
};

/// Milliseconds per frame of one round.
double Round(const std::function<void()>& frame) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFramesPerRound; ++i) frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kFramesPerRound;
}

// Every engine frame is drawn for the ratio (the floor draws every one); as shipped, a frame that
// shows nothing new is not drawn again, which only the last line shows.
void CompareOn(TestHost& host, bool software, int rounds, bool asShipped = false) {
    SdlBackendSettings settings;
    settings.skipUnchangedFrames = asShipped;
    settings.title = "bench_floor";
    settings.size = kWindow;
    settings.resizable = false;
    settings.highDpi = false;
    settings.vsync = false;
    settings.audio = false;
    settings.softwareRenderer = software;
    std::string error;
    std::unique_ptr<SdlBackend> backend = SdlBackend::Create(settings, &error);
    if (!backend) {
        std::printf("%s: no SDL back end: %s\n", software ? "software" : "opengl", error.c_str());
        return;
    }
    const std::string name = backend->RendererName();
    if (!software && name == "software") {
        std::printf("opengl: not available here (got the software renderer)\n");
        return;
    }
    Driver driver(host.world, *backend);
    driver.Step(3);  // settle at the window's size, textures uploaded
    Replay replay(backend->Renderer(), RenderSystem::LastFrameOf(host.world));
    std::vector<double> engineRounds, floorRounds;
    const long long drawnBefore = backend->FramesDrawn();
    for (int r = 0; r < rounds; ++r) {
        engineRounds.push_back(Round([&] { driver.Step(); }));
        floorRounds.push_back(Round([&] { replay.Frame(); }));
    }
    const Figures engine = FiguresOf(engineRounds), floor = FiguresOf(floorRounds);
    std::printf("%-8s %s %dx%d, %zu quads in %zu runs: engine %.2f / %.2f ms, floor %.2f / %.2f ms (min / median), "
                "engine/floor %.2f (medians), %.2f (mins); the engine drew %lld of %d frames\n",
                name.c_str(), asShipped ? "as shipped" : "every frame", kWindow.x, kWindow.y, replay.QuadCount(), replay.Runs(), engine.min, engine.median,
                floor.min, floor.median, engine.median / floor.median, engine.min / floor.min,
                backend->FramesDrawn() - drawnBefore, rounds * kFramesPerRound);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TestHost host(kWindow);
    if (!bench::OpenBoard(host, kSide)) {
        std::fprintf(stderr, "bench_floor: the board was not built\n");
        return 1;
    }
    std::vector<double> cpuRounds;
    for (int r = 0; r < rounds; ++r) cpuRounds.push_back(Round([&] { host.Step(); }));
    const Figures cpu = FiguresOf(cpuRounds);
    std::printf("engine CPU (update + draw list, headless): %.2f / %.2f ms per frame (min / median), %zu quads\n",
                cpu.min, cpu.median, host.backend.LastQuadCount());
    CompareOn(host, true, rounds);
    CompareOn(host, false, rounds);
    CompareOn(host, false, rounds, true);
    return 0;
}
