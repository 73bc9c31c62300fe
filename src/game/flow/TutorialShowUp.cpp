/*
 * Waits for a named animation event, then shows the tutorial to a player with no finished level
 * and switches the background music on.
 */
#include "game/flow/TutorialShowUp.h"

#include "engine/core/GameObject.h"
#include "game/board/ImageGridGenerator.h"
#include "game/progress/GameData.h"

void TutorialShowUp::ShowTutorialIfNeeded() {
    if (GameData::GetFinishedLevelsCount() == 0 && tutorial) {
        tutorial->SetActive(true);
        // Asked for after the tutorial is activated, so the next frame's framing happens with it
        // showing.
        engine::GameObject* board = engine::GameObject::Find(ImageGridGenerator::ObjectName);
        if (auto* generator = board ? board->GetComponent<ImageGridGenerator>() : nullptr) generator->RefreshFramingNextFrame();
    }
    if (backgroundMusic) backgroundMusic->SetActive(true);
}

void TutorialShowUp::OnAnimationEvent(const std::string& handler) {
    if (handler == "ShowTutorialIfNeeded") ShowTutorialIfNeeded();
}
