// The web smoke page: the smoke scene drawn every frame through the engine's SDL back end, so a
// browser test can tell that the web build starts, renders sprites and draws Czech text. The page
// learns how far it got from window.pdSmoke: {frames, missingGlyphs, renderer} once drawing,
// {error} when start-up failed. It also carries the HTTP check of web/smoke/HttpProbe.h.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/DrawList.h"
#include "HttpProbe.h"
#include "SmokeScene.h"

namespace {

constexpr const char* kFontPath = "/assets/Fonts/Quicksand-Bold.ttf";

EM_JS(void, PublishFrames, (int frames, int missingGlyphs, const char* renderer), {
    window.pdSmoke = {frames: frames, missingGlyphs: missingGlyphs, renderer: UTF8ToString(renderer)};
});

EM_JS(void, PublishError, (const char* what), {
    window.pdSmoke = {error: UTF8ToString(what)};
});

struct Smoke {
    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<smoke::SmokeScene> scene;
    std::string rendererName;
    engine::DrawList list;
    std::vector<engine::InputEvent> events;
    int frames = 0;
};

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

void Frame(void* arg) {
    auto& smoke = *static_cast<Smoke*>(arg);
    smoke.events.clear();
    smoke.backend->PumpEvents(smoke.events);
    smoke.scene->Build(smoke.list);
    smoke.backend->Render(smoke.list);
    ++smoke.frames;
    smoke::HttpProbe::Poll();
    PublishFrames(smoke.frames, smoke.scene->MissingGlyphs(), smoke.rendererName.c_str());
}

}  // namespace

int main() {
    static Smoke smoke;
    engine::SdlBackendSettings settings;
    settings.title = "Pixel Detective smoke";
    settings.size = {smoke::kWidth, smoke::kHeight};
    // Exactly kWidth × kHeight canvas pixels, whatever the page's pixel ratio; no sound needed.
    settings.resizable = false;
    settings.highDpi = false;
    settings.audio = false;
    std::string error;
    smoke.backend = engine::SdlBackend::Create(settings, &error);
    if (!smoke.backend) {
        ReportError(error);
        return 1;
    }
    smoke.rendererName = smoke.backend->RendererName();
    auto font = LoadFont(kFontPath);
    if (!font) return 1;
    smoke.scene = std::make_unique<smoke::SmokeScene>(std::move(font));
    emscripten_set_main_loop_arg(Frame, &smoke, 0, 1);
    return 0;
}
