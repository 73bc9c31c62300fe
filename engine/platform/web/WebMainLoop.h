#pragma once
// The browser's frame loop: one Application frame per display frame.
#include "engine/host/Application.h"

namespace engine {

/// Runs the application on the browser's display frames and does not return: the page keeps the
/// objects of the caller's frame alive. Frames start once the data folder is loaded; before each,
/// the page's messages are delivered, after it the active scene's name is published.
[[noreturn]] void RunWebMainLoop(Application& application);

}  // namespace engine
