#pragma once
// The SDL back end: a window with a 2D renderer, its input and its sound. Serves the desktop and,
// compiled with emscripten, the web build.
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Backend.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/SdlEvents.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Vertex;

namespace engine {

class SdlTextureCache;

struct SdlBackendSettings {
    std::string title = "Pixel Detective";
    Vec2i size{1280, 720};  // window coordinates; the drawing target may have more pixels (high DPI)
    bool resizable = true;
    bool fullscreen = false;
    bool highDpi = true;
    bool vsync = true;
    bool softwareRenderer = false;
    bool audio = true;
};

class SdlBackend final : public Backend {
public:
    /// Null, with the reason in `error`, when no window or renderer can be made.
    static std::unique_ptr<SdlBackend> Create(const SdlBackendSettings& settings, std::string* error = nullptr);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Vec2i ScreenSize() const override;
    float PixelsPerMillimetre() const override;
    void PumpEvents(std::vector<InputEvent>& out) override;
    /// Draws the list; the frame is shown at the next PumpEvents or Render, so ReadPixels in
    /// between reads exactly what is shown.
    void Render(const DrawList& list) override;
    bool ReadPixels(PixelImage& out) override;
    AudioDevice& Audio() override;
    void SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() const override;
    double Seconds() const override;

    /// Shows the last rendered frame now.
    void Present();
    /// The renderer's name ("opengl", "software", …).
    std::string RendererName() const;
    /// The SDL renderer itself, for a bench that draws beside the engine.
    SDL_Renderer* Renderer() const { return renderer_; }

private:
    SdlBackend(SDL_Window* window, SDL_Renderer* renderer, bool audio);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlTextureCache> textures_;
    std::unique_ptr<SdlAudioDevice> audio_;
    SilentAudioDevice silent_;
    std::vector<SDL_Vertex> vertices_;
    bool framePending_ = false;   // drawn, not shown yet
    bool frameReadable_ = false;  // the target still holds the last drawn frame
};

}  // namespace engine
