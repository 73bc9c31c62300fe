/*
 * Answers which platform the build runs on by comparing the engine's current platform, and
 * forwards Exit to a handler kept in one function-local static.
 */
#include "core/PlayerApp.h"

#include "engine/services/Platform.h"

namespace Orvane::Core {

namespace {
std::function<void()>& ExitHandler() {
    static std::function<void()> handler;
    return handler;
}
}  // namespace

bool PlayerApp::MobilePlatform() { return engine::Platform::Current() == engine::RuntimePlatform::Android; }
bool PlayerApp::WebGLPlatform() { return engine::Platform::Current() == engine::RuntimePlatform::Web; }
bool PlayerApp::StandalonePlatform() { return engine::Platform::Current() == engine::RuntimePlatform::Desktop; }

void PlayerApp::Exit() {
    // Calling an empty std::function throws std::bad_function_call, so the handler is tested
    // first.
    if (ExitHandler()) ExitHandler()();
}

void PlayerApp::SetExitHandler(std::function<void()> handler) { ExitHandler() = std::move(handler); }

}  // namespace Orvane::Core
