/*
 * Runs the end of a level: it shows the illustration through a widening mask while the squares are
 * switched off in child order, then waits for a press to load the story's next scene. Disappear
 * starts it and GameEnds sets isFinished, which Update needs before it reacts to a press. The pace
 * and the column numbers come from the ImageGridGenerator on the same object.
 */
#include "game/board/GridDisappear.h"

#include "core/Tamble.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "game/board/ImageGridGenerator.h"
#include "game/board/Square.h"
#include "game/flow/SceneFlow.h"
#include "game/progress/GameData.h"

void GridDisappear::Disappear() {
    auto sprite = engine::Resources::LoadSprite("Images/Illustrations/" + GameData::currentImageName);
    if (!sprite || !ilustration || ilustration->transform.ChildCount() == 0) {
        // Without a picture there is nothing to reveal, but the level must still end or Update
        // would never accept the press that leaves.
        GameEnds();
        return;
    }
    if (auto* image = ilustration->transform.GetChild(0).gameObject.GetComponent<engine::Image>()) image->sprite = sprite;
    ilustration->SetActive(true);
    StartCoroutine(DisappearingRoutine());
}

engine::Task GridDisappear::DisappearingRoutine() {
    if (auto* source = GetComponent<engine::AudioSource>()) {
        source->clip = imageSmoothingSound;
        source->Play();
    }
    const size_t squareCount = transform.ChildCount();
    auto* generator = GetComponent<ImageGridGenerator>();
    const int width = generator ? generator->imageWidth : 1;
    // The illustration is divided evenly among the image's columns: 1080 units over 20 columns
    // make 54 each.
    ilustrationColumn = IllustrationWidth / static_cast<float>(width);
    int columnCounter = 0;
    for (size_t i = 0; i < squareCount; ++i) {
        engine::GameObject& child = transform.GetChild(i).gameObject;
        const Square* square = child.GetComponent<Square>();
        // Squares are children in column order, so a higher columnId than the counter means the
        // previous column is gone and it is time to wait.
        if (square && columnCounter < square->columnId) {
            co_await engine::WaitForSeconds{ImageGridGenerator::BuildSeconds / static_cast<float>(width)};
            ++columnCounter;
            // Two columns ahead of the vanished part, so the picture leads the dissolve.
            SetIlustrationMask(columnCounter + 2);
        }
        child.SetActive(false);
    }
    // Empty columns on the right have no squares to wait for: the picture still opens whole, at
    // the same pace.
    while (columnCounter + 2 < width) {
        co_await engine::WaitForSeconds{ImageGridGenerator::BuildSeconds / static_cast<float>(width)};
        ++columnCounter;
        SetIlustrationMask(columnCounter + 2);
    }
    GameEnds();
}

void GridDisappear::SetIlustrationMask(int columnCount) {
    if (!ilustration) return;
    engine::Transform& mask = ilustration->transform;
    const float count = static_cast<float>(columnCount);
    // The x moves by half the width, so x minus half the width stays at -588 and the mask grows to
    // the right. With 54 units a column, 4 columns give a width of 216 and an x of 108 - 588 =
    // -480.
    mask.localPosition.Set(&engine::Vec3::x, count * 0.5f * ilustrationColumn + IllustrationLeft);
    mask.sizeDelta.Set(&engine::Vec2::x, ilustrationColumn * count);
}

void GridDisappear::GameEnds() {
    // Set before the early return, so a replayed level can also be left with a press although it
    // shows no dialog.
    isFinished = true;
    if (GameData::wasLevelAlreadyFinished) return;
    engine::GameObject* dialog = engine::GameObject::Find(SuccessDialogName);
    if (dialog && dialog->transform.ChildCount() > 0) dialog->transform.GetChild(0).gameObject.SetActive(true);
}

void GridDisappear::Update() {
    if (!isFinished || !engine::Input::GetMouseButtonDown(0)) return;
    // Only the press that leaves asks for the form: presses during the load must not ask again.
    if (!sceneIsLoading && !GameData::wasLevelAlreadyFinished && GameData::GetFinishedLevelsCount() == ContestLevelCount) {
        engine::Log::Info("Contest form requested");
        Orvane::Core::Tamble::ShowContestForm(0);
    }
    // Started after the contest check, as this coroutine is what sets sceneIsLoading.
    StartCoroutine(LoadNextSceneAsync(SceneFlow::StoryDestinationScene()));
}

engine::Task GridDisappear::LoadNextSceneAsync(std::string scene) {
    // Further presses start this coroutine again, and this check ends those runs before a second
    // load begins.
    if (sceneIsLoading) co_return;
    sceneIsLoading = true;
    co_await SceneFlow::LoadNextSceneAsync(std::move(scene));
}
