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

void RunFrame(void* argument) {
    Loop& loop = *static_cast<Loop*>(argument);
    // The saved game must be in the folder before any scene looks for it.
    if (!WebServices::DataFolderLoaded()) return;
    WebBridge::DeliverMessages();
    if (!loop.application->Frame()) {
        emscripten_cancel_main_loop();
        return;
    }
    const std::string scene = SceneManager::GetActiveScene().name;
    if (scene != loop.publishedScene) {
        loop.publishedScene = scene;
        WebBridge::PublishScene(scene);
    }
}

}  // namespace

void RunWebMainLoop(Application& application) {
    static Loop loop;
    loop.application = &application;
    // 0 frames per second: the browser's display frames. Simulating an endless loop leaves the
    // caller's stack, and with it the world and the back end, in place.
    emscripten_set_main_loop_arg(RunFrame, &loop, 0, 1);
    __builtin_unreachable();
}

}  // namespace engine
