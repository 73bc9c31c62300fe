#pragma once
// "4 OffenderSelect": the suspects in a line-up; the player picks the offender.
#include "engine/core/Scene.h"

void BuildOffenderScene(engine::Scene& scene);
