#pragma once
// One level button of a selection scene. Child 0 is the finished look, child 1 the button whose
// child 0 is the look of a level still to play. A click writes the level into the progress model
// and opens the colouring scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class LevelSelector : public engine::Behaviour {
public:
    // Editor values.
    int levelId = 0;
    std::string imageName;
    engine::Color pixelColor{1, 1, 1, 1};
    engine::Color imageBackground{0.5f, 0.5f, 0.5f, 1};
    int bucketCount = 0;
    bool isBonus = false;

    void Start() override;
    void OnEnable() override;

    void SetUpLevelSelector(bool isLevelFinished);
    void TaskOnClick();

private:
    void LoadNextSceneAsync();
};
