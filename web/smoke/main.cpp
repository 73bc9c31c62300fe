// The web smoke page: the smoke scene drawn every frame, so a browser test can tell that the web
// build starts, renders sprites and draws Czech text. The page learns how far it got from
// window.pdSmoke: {frames, missingGlyphs} once drawing, {error} when start-up failed.
#include <emscripten.h>

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "web/smoke/SmokeScene.h"

namespace {

constexpr const char* kFontPath = "/assets/Fonts/Quicksand-Bold.ttf";

struct GpuTexture {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
};

struct Smoke {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<smoke::SmokeScene> scene;
    engine::DrawList list;
    std::unordered_map<uint64_t, GpuTexture> textures;
    int frames = 0;
};

EM_JS(void, PublishFrames, (int frames, int missingGlyphs), {
    window.pdSmoke = {frames: frames, missingGlyphs: missingGlyphs};
});

EM_JS(void, PublishError, (const char* what), {
    window.pdSmoke = {error: UTF8ToString(what)};
});

void ReportError(const std::string& what) {
    std::fprintf(stderr, "pd-web-smoke: %s\n", what.c_str());
    PublishError(what.c_str());
}

std::shared_ptr<engine::Font> LoadFont(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ReportError(std::string("cannot open ") + path);
        return nullptr;
    }
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    auto font = engine::Font::FromBytes(std::move(bytes), "Quicksand-Bold", &error);
    if (!font) ReportError(std::string(path) + ": " + error);
    return font;
}

SDL_Texture* Upload(Smoke& smoke, const engine::Texture& texture) {
    GpuTexture& gpu = smoke.textures[texture.Id()];
    if (gpu.texture && gpu.version == texture.Version()) return gpu.texture;
    if (gpu.texture) SDL_DestroyTexture(gpu.texture);
    gpu.texture = SDL_CreateTexture(smoke.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                    texture.Width(), texture.Height());
    SDL_SetTextureBlendMode(gpu.texture, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(gpu.texture, nullptr, texture.Pixels().data(), texture.Width() * 4);
    gpu.version = texture.Version();
    return gpu.texture;
}

Uint8 Channel(float v) { return static_cast<Uint8>(engine::Clamp01(v) * 255.f + 0.5f); }

void Render(Smoke& smoke) {
    const auto& vertices = smoke.list.Vertices();
    std::vector<SDL_Vertex> sdlVertices;
    sdlVertices.reserve(vertices.size());
    for (const engine::Vertex& v : vertices) {
        sdlVertices.push_back({{v.position.x, v.position.y},
                               {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
                               {v.uv.x, v.uv.y}});
    }
    for (const engine::DrawCommand& command : smoke.list.Commands()) {
        if (command.kind == engine::DrawCommand::Kind::Clear) {
            const engine::Color c = command.clearColor;
            SDL_SetRenderDrawColor(smoke.renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
            SDL_RenderClear(smoke.renderer);
            continue;
        }
        SDL_Texture* texture = command.texture ? Upload(smoke, *command.texture) : nullptr;
        SDL_RenderGeometry(smoke.renderer, texture, sdlVertices.data(), static_cast<int>(sdlVertices.size()),
                           smoke.list.Indices().data() + command.firstIndex, static_cast<int>(command.indexCount));
    }
    SDL_RenderPresent(smoke.renderer);
}

void Frame(void* arg) {
    auto& smoke = *static_cast<Smoke*>(arg);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    smoke.scene->Build(smoke.list);
    Render(smoke);
    ++smoke.frames;
    PublishFrames(smoke.frames, smoke.scene->MissingGlyphs());
}

}  // namespace

int main() {
    static Smoke smoke;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        ReportError(std::string("SDL_Init: ") + SDL_GetError());
        return 1;
    }
    smoke.window = SDL_CreateWindow("Pixel Detective smoke", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                    smoke::kWidth, smoke::kHeight, 0);
    smoke.renderer = smoke.window ? SDL_CreateRenderer(smoke.window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!smoke.renderer) {
        ReportError(std::string("no renderer: ") + SDL_GetError());
        return 1;
    }
    auto font = LoadFont(kFontPath);
    if (!font) return 1;
    smoke.scene = std::make_unique<smoke::SmokeScene>(std::move(font));
    emscripten_set_main_loop_arg(Frame, &smoke, 0, 1);
    return 0;
}
