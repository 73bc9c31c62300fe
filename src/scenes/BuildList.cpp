/*
 * Pairs each scene's name with the function that builds it in the world's loader, so that a scene
 * can be built when it is loaded by name.
 */
#include "scenes/BuildList.h"

#include "game/flow/SceneFlow.h"
#include "scenes/ColoringScene.h"
#include "scenes/HomeScene.h"
#include "scenes/IntroScene.h"
#include "scenes/LevelSelectScenes.h"
#include "scenes/OffenderScene.h"
#include "scenes/OpeningScene.h"

void RegisterGameScenes(engine::World& world) {
    // The opening scene has to stay first, as it is meant to have build index 0; a new scene also
    // needs its own line here.
    world.Loader().AddSceneToBuild(OpeningSceneName, BuildOpeningScene);
    world.Loader().AddSceneToBuild(SceneNames::Home, BuildHomeScene);
    world.Loader().AddSceneToBuild(SceneNames::Intro, BuildIntroScene);
    world.Loader().AddSceneToBuild(SceneNames::LevelSelect, BuildLevelSelectScene);
    world.Loader().AddSceneToBuild(SceneNames::Coloring, BuildColoringScene);
    world.Loader().AddSceneToBuild(SceneNames::OffenderSelect, BuildOffenderScene);
    world.Loader().AddSceneToBuild(SceneNames::LevelSelectWithBonuses, BuildLevelSelectWithBonusesScene);
}
