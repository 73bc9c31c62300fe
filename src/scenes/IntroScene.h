#pragma once
// "2 Intro": the story told over three screens.
#include "engine/core/Scene.h"

void BuildIntroScene(engine::Scene& scene);
