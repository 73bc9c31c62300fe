#pragma once
// The program's tools for checking the game: the back end without window or sound, scenario
// scripts and screenshots of the last frame. The web page asks for none of them, so the web
// program is linked without them (NoChecks.cpp).
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/host/Backend.h"

namespace engine {
class World;
}

/// The back end without window and sound; null, with a log line, in a program without it.
std::unique_ptr<engine::Backend> MakeHeadlessBackend(engine::Vec2i size);
/// Plays a scenario script on the world; false at its first failed step.
bool RunScript(engine::World& world, engine::Backend& backend, const std::string& script);
/// Writes the frame the back end drew last; an error text, empty on success.
std::string SaveScreenshot(engine::Backend& backend, const std::string& path);
