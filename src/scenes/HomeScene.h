#pragma once
// "1 Home": new game, continue, and the confirmation before progress is wiped.
#include "engine/core/Scene.h"

void BuildHomeScene(engine::Scene& scene);
