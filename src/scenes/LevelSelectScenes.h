#pragma once
// "2 LevelSelect" (the regular levels) and "5 LevelSelectWithBonuses" (all levels, with the
// narrator's bonus intro the first time).
#include "engine/core/Scene.h"

void BuildLevelSelectScene(engine::Scene& scene);
void BuildLevelSelectWithBonusesScene(engine::Scene& scene);
