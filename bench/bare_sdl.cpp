// The floor under the engine's frame benchmark: a bare SDL program drawing what a full board draws
// (16,384 coloured squares and a number glyph on each, 32,768 textured quads) with one
// SDL_RenderGeometry call per frame. Usage: bench_bare_sdl [frames]
// Runs on the offscreen video driver unless SDL_VIDEODRIVER says otherwise.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/resources/FileIo.h"
#include "engine/resources/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kColumns = 128, kRows = 128;  // 16,384 squares
constexpr int kGlyphSize = 12;
// The block takes the bottom right 8 × 8 pixels of the atlas. Sharing one texture between squares
// and digits is what lets a whole frame go out in a single geometry call.
constexpr int kWhite = 8;  // a white block in the atlas for the squares, so one texture serves all

struct UvRect {
    float u0, v0, u1, v1;
};

// Appends the four corners clockwise from the top left, then two triangles that share the diagonal
// from the first corner to the third. The base is read before the corners are pushed, so the
// indices point at this quad: the second quad has base 4 and gets 4, 5, 6, 4, 6, 7.
void AddQuad(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, float x0, float y0, float x1, float y1,
             SDL_Color color, const UvRect& uv) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({{x0, y0}, color, {uv.u0, uv.v0}});
    vertices.push_back({{x1, y0}, color, {uv.u1, uv.v0}});
    vertices.push_back({{x1, y1}, color, {uv.u1, uv.v1}});
    vertices.push_back({{x0, y1}, color, {uv.u0, uv.v1}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to 1, so the divisions by the frame count
    // at the end never meet a zero.
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    // The last argument 0 keeps a value already set in the environment. This has to come before
    // SDL_Init, which picks the video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);

    auto bytes = engine::ReadFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    auto font = bytes ? engine::Font::FromBytes(std::move(*bytes), "DejaVuSans") : nullptr;
    if (!font) {
        std::fprintf(stderr, "bare_sdl: no DejaVuSans font\n");
        return 1;
    }
    engine::GlyphAtlas& atlas = font->Atlas();
    engine::AtlasGlyph digits[10];
    for (int d = 0; d < 10; ++d) atlas.Get(font->GlyphIndex(U'0' + d), kGlyphSize, digits[d]);
    engine::Texture& pixels = *atlas.GetTexture();
    const int texW = pixels.Width(), texH = pixels.Height();
    std::vector<uint8_t>& rgba = pixels.MutablePixels();
    // All four channels become 255: opaque white multiplied by a vertex colour gives just that
    // colour. This must happen before SDL_UpdateTexture below, which copies the pixels once.
    for (int y = texH - kWhite; y < texH; ++y)
        for (int x = texW - kWhite; x < texW; ++x)
            for (int c = 0; c < 4; ++c) rgba[(static_cast<size_t>(y) * texW + x) * 4 + c] = 255;

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare_sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // One check serves both failures, as the renderer stays null when there is no window.
    if (!renderer) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texW, texH);
    // The pitch is four bytes for each pixel of a row. The upload happens once, before the clock
    // starts, so no frame pays for it.
    SDL_UpdateTexture(texture, nullptr, rgba.data(), texW * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

    const float cellW = static_cast<float>(kWidth) / kColumns, cellH = static_cast<float>(kHeight) / kRows;
    // The corners lie 2 pixels inside the white block, so filtering at its edge cannot mix in
    // neighbouring atlas pixels. In a texture 512 wide, u would run from 506/512 to 510/512.
    const UvRect white{(texW - kWhite + 2.f) / texW, (texH - kWhite + 2.f) / texH, (texW - 2.f) / texW,
                       (texH - 2.f) / texH};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // Two quads per square make 8 vertices and 12 indices, in all 131,072 and 196,608. Clearing a
    // vector keeps its capacity, so the timed frames do not allocate for these lists.
    vertices.reserve(kColumns * kRows * 8);
    indices.reserve(kColumns * kRows * 12);

    const Uint64 start = SDL_GetPerformanceCounter();
    for (int frame = 0; frame < frames; ++frame) {
        vertices.clear();
        indices.clear();
        for (int row = 0; row < kRows; ++row) {
            for (int col = 0; col < kColumns; ++col) {
                const float x = col * cellW, y = row * cellH;
                // The shade moves on by one each frame and wraps at 256: row 10, column 20, frame
                // 5 gives 70 + 260 + 5 = 335, which becomes 79.
                const Uint8 shade = static_cast<Uint8>((row * 7 + col * 13 + frame) & 0xFF);
                // A cell is 15 × 8.4375 pixels; taking one off each side leaves a gap in which the
                // white clear colour shows.
                AddQuad(vertices, indices, x, y, x + cellW - 1, y + cellH - 1, {shade, 200, 255, 255}, white);
                const engine::AtlasGlyph& g = digits[(row + col) % 10];
                const float gx = x + (cellW - g.width) / 2, gy = y + (cellH - g.height) / 2;
                // The number follows its own square in the index list. Triangles are drawn in that
                // order, so the glyph blends over the square.
                AddQuad(vertices, indices, gx, gy, gx + g.width, gy + g.height, {20, 20, 20, 255},
                        {static_cast<float>(g.x) / texW, static_cast<float>(g.y) / texH,
                         static_cast<float>(g.x + g.width) / texW, static_cast<float>(g.y + g.height) / texH});
            }
        }
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderPresent(renderer);
    }
    const double seconds =
        static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
    // The vertices still hold the last frame, and there is at least one, so dividing by four
    // corners gives its quads.
    std::printf("bare_sdl: %s video, %s renderer, %dx%d, %zu quads in 1 geometry call per frame\n",
                SDL_GetCurrentVideoDriver(), info.name, kWidth, kHeight, vertices.size() / 4);
    std::printf("bare_sdl: %d frames in %.3f s: %.1f frames per second, %.3f ms per frame\n", frames, seconds,
                frames / seconds, 1000.0 * seconds / frames);

    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
