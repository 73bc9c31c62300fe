#include "engine/platform/web/WebMainLoop.h"

#include <emscripten.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/platform/web/WebBridge.h"
#include "engine/platform/web/WebServices.h"

namespace engine {

namespace {

struct Loop {
    Application* application = nullptr;
    std::string publishedScene;
};

Loop& TheLoop() {
    static Loop loop;
    return loop;
}

// Frames that stepped the game, for the page (and its tests) to see the game clock run.
EM_JS(void, PdCountFrame, (), { window.pixelDetective.frames = (window.pixelDetective.frames || 0) + 1; });

void RunFrame(void* argument) {
    Loop& loop = *static_cast<Loop*>(argument);
    // The saved game must be in the folder before any scene looks for it.
    if (!WebServices::DataFolderLoaded()) return;
    WebBridge::DeliverMessages();
    if (!loop.application->Frame()) {
        emscripten_cancel_main_loop();
        return;
    }
    if (!loop.application->IsPaused()) PdCountFrame();
    const std::string scene = SceneManager::GetActiveScene().name;
    if (scene != loop.publishedScene) {
        loop.publishedScene = scene;
        WebBridge::PublishScene(scene);
    }
}

}  // namespace

void RunWebMainLoop(Application& application) {
    Loop& loop = TheLoop();
    loop.application = &application;
    // 0 frames per second: the browser's display frames. Simulating an endless loop leaves the
    // caller's stack, and with it the world and the back end, in place.
    emscripten_set_main_loop_arg(RunFrame, &loop, 0, 1);
    __builtin_unreachable();
}

}  // namespace engine

// The page calls this when it is hidden or loses focus on a phone, and again when it is back: the
// browser may go on running frames (or stop them without a word), so the game holds still itself.
extern "C" EMSCRIPTEN_KEEPALIVE void pd_page_paused(int paused) {
    if (engine::Application* application = engine::TheLoop().application) application->SetPaused(paused != 0);
}
