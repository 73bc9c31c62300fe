#pragma once
// The opening scene (build index 0): the application core, the save manager, the hidden test
// panel, all kept across loads, and the jingle.
#include "engine/core/Scene.h"

void BuildOpeningScene(engine::Scene& scene);
