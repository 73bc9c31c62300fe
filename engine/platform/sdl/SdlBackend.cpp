#include "engine/platform/sdl/SdlBackend.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "engine/log/Log.h"
#include "engine/platform/sdl/SdlTextureCache.h"

namespace engine {

namespace {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) && offsetof(Vertex, position) == offsetof(SDL_Vertex, position) &&
                  offsetof(Vertex, color) == offsetof(SDL_Vertex, color) &&
                  offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord),
              "the draw list's vertices are handed to SDL as they are");

SDL_Rect ToSdl(const ClipRect& clip) { return {clip.x, clip.y, clip.width, clip.height}; }

#ifndef __EMSCRIPTEN__
// A frame's share of a 60 Hz display, for pacing frames that are not drawn.
constexpr double kFrameSeconds = 1.0 / 60;
#endif

bool Fail(std::string* error, const std::string& what) {
    const std::string reason = what + ": " + SDL_GetError();
    if (error) *error = reason;
    Log::Error(reason);
    return false;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendSettings& settings, std::string* error) {
    // The engine turns the first touch into the mouse itself; SDL's own copies would double clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
#ifdef __EMSCRIPTEN__
    // Keys typed into the hosting page's own fields are theirs: only a focused game canvas takes keys.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Fail(error, "Cannot start SDL video");
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.size.x, settings.size.y, flags);
    if (!window) {
        Fail(error, "Cannot open a window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* renderer = nullptr;
    if (!settings.softwareRenderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Fail(error, "Cannot make a renderer");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    auto backend = std::unique_ptr<SdlBackend>(new SdlBackend(window, renderer, settings));
    const Vec2i size = backend->ScreenSize();
    Log::Info("SDL " + std::string(SDL_GetCurrentVideoDriver()) + " video, " + backend->RendererName() +
              " renderer, " + std::to_string(size.x) + "x" + std::to_string(size.y) + " pixels");
    return backend;
}

SdlBackend::SdlBackend(SDL_Window* window, SDL_Renderer* renderer, const SdlBackendSettings& settings)
    : window_(window), renderer_(renderer), textures_(std::make_unique<SdlTextureCache>(renderer)),
      paced_(settings.vsync), skipUnchanged_(settings.skipUnchangedFrames) {
    if (settings.audio) audio_ = std::make_unique<SdlAudioDevice>();
}

SdlBackend::~SdlBackend() {
    audio_.reset();
    textures_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2i SdlBackend::ScreenSize() const {
    Vec2i size;
    if (SDL_GetRendererOutputSize(renderer_, &size.x, &size.y) != 0) SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

float SdlBackend::PixelsPerMillimetre() const {
    Vec2i window;
    SDL_GetWindowSize(window_, &window.x, &window.y);
    const Vec2i pixels = ScreenSize();
    const float pixelsPerPoint = window.x > 0 ? static_cast<float>(pixels.x) / static_cast<float>(window.x) : 1;
#ifdef __EMSCRIPTEN__
    // The page cannot learn the screen's real size. Take a CSS pixel as a tablet's or a phone's
    // browser makes it, about 1/160 inch (a desktop browser's is nearer 1/96, so what is sized in
    // millimetres only comes out larger there); the device pixel ratio maps it onto the screen.
    return 160 / 25.4f * pixelsPerPoint;
#else
    float diagonal = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || diagonal <= 0)
        return Backend::PixelsPerMillimetre() * pixelsPerPoint;
    return diagonal / 25.4f * pixelsPerPoint;
#endif
}

std::string SdlBackend::RendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

void SdlBackend::PumpEvents(std::vector<InputEvent>& out) {
    Present();
    if (audio_ && framesPresented_ > 0) audio_->Poll();
    frameReadable_ = false;
    skippedLast_ = false;
    lastList_ = nullptr;
    SdlEventScale scale;
    SDL_GetWindowSize(window_, &scale.windowSize.x, &scale.windowSize.y);
    scale.pixelSize = ScreenSize();
    SDL_Event event;
    InputEvent translated;
    while (SDL_PollEvent(&event)) {
        // Shown, hidden, uncovered, resized: the window's pixels may no longer be the last frame.
        if (event.type == SDL_WINDOWEVENT) shownValid_ = false;
        if (event.type == SDL_RENDER_DEVICE_RESET) {
            textures_->Clear();
            shownValid_ = false;
        }
        if (!TranslateSdlEvent(event, scale, translated)) continue;
        if (translated.type == InputEvent::Type::Resized) {
            SDL_GetWindowSize(window_, &scale.windowSize.x, &scale.windowSize.y);
            scale.pixelSize = ScreenSize();
            translated.position = {static_cast<float>(scale.pixelSize.x), static_cast<float>(scale.pixelSize.y)};
        }
        out.push_back(std::move(translated));
    }
}

void SdlBackend::Render(const DrawList& list) {
    Present();
    lastList_ = &list;
#ifndef __EMSCRIPTEN__
    Describe(list, described_);
    if (skipUnchanged_ && shownValid_ && list.TargetSize() == shownSize_ && described_ == shown_) {
        skippedLast_ = true;
        if (paced_) {
            // Without a present to wait on vsync, wait out the frame here instead of spinning.
            const double left = lastFrameSeconds_ + kFrameSeconds - Seconds();
            if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));
        }
        lastFrameSeconds_ = Seconds();
        return;
    }
    std::swap(shown_, described_);
    shownSize_ = list.TargetSize();
    shownValid_ = true;
#endif
    Draw(list);
    ++framesDrawn_;
    lastFrameSeconds_ = Seconds();
#ifdef __EMSCRIPTEN__
    // The browser shows the canvas when this frame's callback returns, so present now; the
    // drawing buffer stays readable until then.
    SDL_RenderPresent(renderer_);
    framePending_ = false;
    NoteShown();
#endif
}

void SdlBackend::Draw(const DrawList& list) {
    for (const DrawCommand& command : list.Commands()) {
        SDL_Rect clip{};
        if (command.clip) clip = ToSdl(*command.clip);
        if (command.kind == DrawCommand::Kind::Clear) {
            // A clear replaces the pixels, alpha included, instead of blending over them.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            const Rgba8 bytes(command.clearColor);
            SDL_SetRenderDrawColor(renderer_, bytes.r, bytes.g, bytes.b, bytes.a);
            SDL_RenderSetClipRect(renderer_, nullptr);
            if (command.clip)
                SDL_RenderFillRect(renderer_, &clip);
            else
                SDL_RenderClear(renderer_);
            continue;
        }
        if (command.quadCount == 0 || !command.batch ||
            static_cast<size_t>(command.firstQuad) + command.quadCount > command.batch->QuadCount())
            continue;
        SDL_Texture* texture = nullptr;
        if (command.texture) {
            texture = textures_->Get(*command.texture);
            if (!texture) continue;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderSetClipRect(renderer_, command.clip ? &clip : nullptr);
        const int quads = static_cast<int>(command.quadCount);
        SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(command.Vertices()), quads * 4,
                           QuadIndices(command.quadCount), quads * 6);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    textures_->EndFrame();
    framePending_ = true;
    frameReadable_ = true;
}

void SdlBackend::Present() {
    if (!framePending_) return;
    SDL_RenderPresent(renderer_);
    framePending_ = false;
    frameReadable_ = false;
    NoteShown();
}

void SdlBackend::NoteShown() {
    // How long the player looked at nothing; the start-up benches wait for this line.
    if (++framesPresented_ != 1) return;
#ifdef __EMSCRIPTEN__
    Log::Info("First frame shown " + std::to_string(std::lround(emscripten_get_now())) + " ms after the page opened");
#else
    Log::Info("First frame shown " + std::to_string(SDL_GetTicks()) + " ms after SDL started");
#endif
}

bool SdlBackend::ReadPixels(PixelImage& out) {
    // This frame was not drawn again: the target is drawn now, as the window shows it.
    if (!frameReadable_ && skippedLast_ && shownValid_ && lastList_) Draw(*lastList_);
    if (!frameReadable_) return false;
    const Vec2i size = ScreenSize();
    out.width = size.x;
    out.height = size.y;
    out.rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), size.x * 4) != 0) {
        Log::Warning(std::string("Cannot read the frame back: ") + SDL_GetError());
        return false;
    }
    return true;
}

AudioDevice& SdlBackend::Audio() {
    // Also while the device still opens: what is played meanwhile is heard once it plays.
    if (audio_) return *audio_;
    return silent_;
}

void SdlBackend::SetFullscreen(bool fullscreen) {
    shownValid_ = false;
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlBackend::IsFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

double SdlBackend::Seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace engine
