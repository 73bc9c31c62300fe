#pragma once
// The build list of scenes: the opening scene first, then "1 Home", then the story's screens.
#include "engine/core/World.h"

/// Name of the opening scene (build index 0): the core, the jingle and the objects kept across loads.
inline constexpr const char* OpeningSceneName = "0 Opening";

void RegisterGameScenes(engine::World& world);
