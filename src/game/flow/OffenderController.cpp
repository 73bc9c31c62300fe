/*
 * Answers one pick at a time: CheckSelectedOffender takes the busy flag and starts either the
 * success or the failure sequence as a coroutine. Both play a sound, show a dialog, pause, then
 * let the narrator speak until the line ends or is skipped. Failure releases the flag for another
 * try; success keeps it, because it goes on to leave the scene.
 */
#include "game/flow/OffenderController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/flow/Narrator.h"
#include "game/flow/SceneFlow.h"
#include "game/flow/SkippableWait.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataManager.h"

void OffenderController::Start() { Narrator::Say("offenderSelectIntro"); }

void OffenderController::CheckSelectedOffender(int id) {
    if (isBusySelecting) return;
    isBusySelecting = true;
    StartCoroutine(id == offenderId ? SuccessSequence() : FailureSequence());
}

engine::Task OffenderController::WaitThroughTheLine() {
    bool skipped = false;
    // The length is read from the clip on the narrator's source, so Say has to run before this
    // wait.
    co_await WaitOrSkip(Narrator::CurrentClipLength(), &skipped);
    if (skipped) Narrator::Silence();
}

void OffenderController::PlayDialogSound(const std::shared_ptr<engine::AudioClip>& clip) {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    source->clip = clip;
    source->Play();
}

engine::Task OffenderController::SuccessSequence() {
    co_await engine::EndOfFrame{};
    PlayDialogSound(successAudio);
    if (successDialog) successDialog->SetActive(true);
    co_await engine::WaitForSeconds{SuccessPauseSeconds};
    Narrator::Say("offenderFound");
    co_await WaitThroughTheLine();
    GameData::SetOffenderAsSelected();
    // Saved at once: the home screen reads the save file again and would take the pick back.
    if (GameDataManager* manager = GameDataManager::Instance()) manager->SaveData();
    co_await SceneFlow::LoadNextSceneAsync(SceneNames::LevelSelectWithBonuses);
}

engine::Task OffenderController::FailureSequence() {
    PlayDialogSound(failureAudio);
    if (failureDialog) failureDialog->SetActive(true);
    co_await engine::WaitForSeconds{FailurePauseSeconds};
    Narrator::Say("offenderWrong");
    co_await WaitThroughTheLine();
    if (failureDialog) failureDialog->SetActive(false);
    // Released only after the dialog is hidden, so taps made during the answer do not start a
    // second sequence.
    isBusySelecting = false;
}
