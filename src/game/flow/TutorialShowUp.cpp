#include "game/flow/TutorialShowUp.h"

#include "engine/core/GameObject.h"
#include "game/board/ImageGridGenerator.h"
#include "game/progress/GameData.h"

void TutorialShowUp::ShowTutorialIfNeeded() {
    if (GameData::GetFinishedLevelsCount() == 0 && tutorial) {
        tutorial->SetActive(true);
        StartCoroutine(FrameBoardBesideCaption());
    }
    if (backgroundMusic) backgroundMusic->SetActive(true);
}

engine::Task TutorialShowUp::FrameBoardBesideCaption() {
    co_await engine::NextFrame{};
    engine::GameObject* board = engine::GameObject::Find(ImageGridGenerator::ObjectName);
    auto* generator = board ? board->GetComponent<ImageGridGenerator>() : nullptr;
    if (!generator || generator->imageWidth <= 0) co_return;
    generator->CenterCamera();
    generator->SetCameraToFullScreenImageGrid();
}

void TutorialShowUp::OnAnimationEvent(const std::string& handler) {
    if (handler == "ShowTutorialIfNeeded") ShowTutorialIfNeeded();
}
