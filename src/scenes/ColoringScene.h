#pragma once
// "3 Coloring": the board of the current level, its palette and tools, the camera buttons, the
// reveal's illustration and the success dialog.
#include "engine/core/Scene.h"

void BuildColoringScene(engine::Scene& scene);
