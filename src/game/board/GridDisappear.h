#pragma once
// The level-end reveal: the painted board vanishes column by column while a mask over the level's
// illustration widens from the left; then the success dialog, and a press continues the story.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

class GridDisappear : public engine::Behaviour {
public:
    static constexpr const char* SuccessDialogName = "InLevelSuccessDialog";
    /// The illustration's width and left edge in UI units.
    static constexpr float IllustrationWidth = 1080;
    static constexpr float IllustrationLeft = -588;
    /// The finished level that offers the contest form.
    static constexpr int ContestLevelCount = 3;

    // Editor values.
    /// The mask: its local x and width follow the revealed columns; child 0 shows the illustration.
    engine::Ref<engine::GameObject> ilustration;
    std::shared_ptr<engine::AudioClip> imageSmoothingSound;

    float ilustrationColumn = 0;
    bool isFinished = false;
    bool sceneIsLoading = false;

    void Disappear();
    engine::Task DisappearingRoutine();
    void SetIlustrationMask(int columnCount);
    void GameEnds();
    void Update() override;
    engine::Task LoadNextSceneAsync(std::string scene);
};
