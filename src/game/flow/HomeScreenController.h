#pragma once
// "1 Home": finds out whether a saved game exists, offers a new game (and continue when one
// does), asks before a new game wipes the progress, and leaves by the fade-and-load step.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/progress/ServerCommunication.h"

namespace engine {
class Button;
}

class HomeScreenController : public engine::Behaviour {
public:
    static constexpr const char* PromptClipName = "pause_01";

    // Editor values.
    engine::Ref<engine::GameObject> loginWarningGO;
    engine::Ref<engine::GameObject> screenButtonsWithState;
    engine::Ref<engine::GameObject> screenButtonsWithoutState;
    engine::Ref<engine::Button> newGameButton1;
    engine::Ref<engine::Button> newGameButton2;
    engine::Ref<engine::Button> continueGameButton;
    engine::Ref<engine::GameObject> progressDialog;
    engine::Ref<engine::Button> progressConfirmButton;
    engine::Ref<engine::Button> progressCancelButton;
    /// Shown while the cloud slot is being asked.
    engine::Ref<engine::GameObject> cloudWaitGO;
    /// Shown when the slot could not be read: the progress kept here stays playable, and the
    /// player can ask again.
    engine::Ref<engine::GameObject> cloudRetryGO;
    engine::Ref<engine::Button> cloudRetryButton;
    /// Asks whether this device's own progress goes into the signed-in player's account.
    engine::Ref<engine::GameObject> mergeDialog;
    engine::Ref<engine::Button> mergeConfirmButton;
    engine::Ref<engine::Button> mergeCancelButton;

    bool progressDialogOpened = false;
    bool savedStateAvailable = false;

    void Start() override;

    void NewGameButtonHandler();
    void ContinueButtonHandler();
    void ProgressResetConfirmedButtonHandler();
    void ProgressResetCancelledButtonHandler();
    void CloudRetryButtonHandler();
    void MergeConfirmedButtonHandler();
    void MergeDeclinedButtonHandler();

private:
    void TryToLoadSavedStateAndUpdateUI();
    void SetUpHomeScreen();
    void ShowConfirmationDialog();
    void HideConfirmationDialog();
    void NewGame();
    void LoadNextSceneAsync(const std::string& scene);
    void AskTheCloud();
    void OnCloudStateLoaded(ServerCommunication::SlotAnswer answer);
    void GiveUpWaitingForTheCloud();
    /// Offers the device's progress when it holds levels the player's slot lacks; true when asked.
    bool OfferTheDeviceProgress();
    void CloseMergeDialog();

    // An unreadable answer raises no event, so the screen stops waiting once an exchange must
    // have ended (its total time-out): the slot then cannot be told.
    static constexpr double CloudAnswerMarginSeconds = 5;
    bool waitingForTheCloud = false;
    /// The device's record the merge question offers, taken as it was when asked.
    std::string offeredRecord;
};
