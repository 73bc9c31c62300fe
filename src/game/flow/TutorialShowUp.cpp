#include "game/flow/TutorialShowUp.h"

#include "game/progress/GameData.h"

void TutorialShowUp::ShowTutorialIfNeeded() {
    if (GameData::GetFinishedLevelsCount() == 0 && tutorial) tutorial->SetActive(true);
    if (backgroundMusic) backgroundMusic->SetActive(true);
}

void TutorialShowUp::OnAnimationEvent(const std::string& handler) {
    if (handler == "ShowTutorialIfNeeded") ShowTutorialIfNeeded();
}
