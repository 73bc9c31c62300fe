#include "scenes/BuildList.h"

#include "game/flow/SceneFlow.h"
#include "scenes/ColoringScene.h"
#include "scenes/HomeScene.h"
#include "scenes/IntroScene.h"
#include "scenes/LevelSelectScenes.h"
#include "scenes/OffenderScene.h"
#include "scenes/OpeningScene.h"

void RegisterGameScenes(engine::World& world) {
    world.AddSceneToBuild(OpeningSceneName, BuildOpeningScene);
    world.AddSceneToBuild(SceneNames::Home, BuildHomeScene);
    world.AddSceneToBuild(SceneNames::Intro, BuildIntroScene);
    world.AddSceneToBuild(SceneNames::LevelSelect, BuildLevelSelectScene);
    world.AddSceneToBuild(SceneNames::Coloring, BuildColoringScene);
    world.AddSceneToBuild(SceneNames::OffenderSelect, BuildOffenderScene);
    world.AddSceneToBuild(SceneNames::LevelSelectWithBonuses, BuildLevelSelectWithBonusesScene);
}
