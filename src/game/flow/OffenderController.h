#pragma once
// Judges the player's pick of the offender in "4 OffenderSelect": a wrong pick shows the failure
// dialog and lets the player try again, the right one marks the offender found and opens the
// bonus levels. While one pick is answered, further picks are ignored.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class OffenderController : public engine::Behaviour {
public:
    static constexpr const char* ObjectName = "UI_OffenderController";
    static constexpr double SuccessPauseSeconds = 1.5;
    static constexpr double FailurePauseSeconds = 0.5;

    // Editor values.
    int offenderId = 0;
    engine::Ref<engine::GameObject> successDialog;
    engine::Ref<engine::GameObject> failureDialog;
    std::shared_ptr<engine::AudioClip> failureAudio;
    std::shared_ptr<engine::AudioClip> successAudio;

    bool isBusySelecting = false;

    void Start() override;
    void CheckSelectedOffender(int id);

private:
    engine::Task SuccessSequence();
    engine::Task FailureSequence();
    /// The narrator's line, or until a tap cuts it short.
    engine::Task WaitThroughTheLine();
    void PlayDialogSound(const std::shared_ptr<engine::AudioClip>& clip);
};
