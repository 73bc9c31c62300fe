/*
 * Shows one level as finished or still to play, and on a click hands its settings to GameData
 * before the colouring scene is loaded. The look is refreshed whenever the object is enabled; the
 * click listener is added once, in Start.
 */
#include "game/flow/LevelSelector.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/flow/ButtonAudio.h"
#include "game/flow/SceneFlow.h"
#include "game/progress/GameData.h"

void LevelSelector::Start() {
    if (transform.ChildCount() > 1) {
        if (auto* button = transform.GetChild(1).gameObject.GetComponent<engine::Button>())
            button->onClick.AddListener(engine::Listener<>::Of(this, &LevelSelector::TaskOnClick));
    }
}

// Also runs when the scene wakes, before Start: the look is right from the first frame.
void LevelSelector::OnEnable() { SetUpLevelSelector(GameData::IsLevelFinished(levelId)); }

void LevelSelector::SetUpLevelSelector(bool isLevelFinished) {
    const bool inBonusScene = engine::SceneManager::GetActiveScene().name == SceneNames::LevelSelectWithBonuses;
    // In the bonus scene a regular level looks finished whatever the stored progress says; a bonus
    // level still depends on its own record.
    const bool finished = isLevelFinished || (inBonusScene && !isBonus);
    if (transform.ChildCount() < 2) return;
    transform.GetChild(0).gameObject.SetActive(finished);
    engine::Transform& button = transform.GetChild(1);
    if (button.ChildCount() > 0) button.GetChild(0).gameObject.SetActive(!finished);
}

void LevelSelector::TaskOnClick() {
    // A level without an image ignores the click, with no sound and nothing written.
    if (imageName.empty()) return;
    ButtonAudio::Play("button1Audio");
    // A bonus level is passed on as finished even on its first play.
    GameData::SetWasLevelFinished(isBonus || GameData::IsLevelFinished(levelId));
    GameData::SetLastPlayedLevel(levelId);
    GameData::SetCurrentImageName(imageName);
    GameData::SetPixelColor(pixelColor);
    GameData::SetBackgroundColor(imageBackground);
    GameData::SetBucketLeft(bucketCount);
    LoadNextSceneAsync();
}

void LevelSelector::LoadNextSceneAsync() { StartCoroutine(SceneFlow::LoadNextSceneAsync(SceneNames::Coloring)); }
