/*
 * Gives a program linked without Checks.cpp the same three functions, each reporting failure in
 * the form its callers already handle: null, false or an error text.
 */
#include "Checks.h"

#include "engine/log/Log.h"

std::unique_ptr<engine::Backend> MakeHeadlessBackend(engine::Vec2i /*size*/) {
    engine::Log::Error("This build has no back end without a window");
    return nullptr;
}

bool RunScript(engine::World& /*world*/, engine::Backend& /*backend*/, const std::string& /*script*/) {
    engine::Log::Error("This build plays no scenario scripts");
    return false;
}

std::string SaveScreenshot(engine::Backend& /*backend*/, const std::string& /*path*/) {
    return "this build writes no screenshots";
}
