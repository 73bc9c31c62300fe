/*
 * Decides which of two button sets the home screen shows: one for a saved game, one for none.
 * Signed out, the answer comes from the device's file within the same call; signed in, the cloud
 * is asked, and its answer or a timer ends the wait in OnCloudStateLoaded. That step may first put
 * the merge question, whose two handlers then finish the set-up. The first outcome clears
 * `waitingForTheCloud`, and `progressDialogOpened` holds back the new-game, continue and retry
 * buttons while either dialog is open.
 */
#include "game/flow/HomeScreenController.h"

#include "core/BooleanText.h"
#include "core/PlayerApp.h"
#include "engine/log/Log.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "game/flow/ButtonAudio.h"
#include "game/flow/Narrator.h"
#include "game/flow/SceneFlow.h"
#include "game/progress/CloudSaveQueue.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/ServerCommunication.h"
#include "network/RestAPI.h"

namespace {

bool UserLogged() { return Orvane::Network::RestAPI::UserLogged; }

// An editor reference left unset is skipped, here and in OnClick below.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void OnClick(const engine::Ref<engine::Button>& button, engine::Listener<> listener) {
    if (button) button->onClick.AddListener(std::move(listener));
}

}  // namespace

void HomeScreenController::Start() {
    SetActive(screenButtonsWithState, false);
    SetActive(screenButtonsWithoutState, false);
    using L = engine::Listener<>;
    OnClick(newGameButton1, L::Of(this, &HomeScreenController::NewGameButtonHandler));
    OnClick(newGameButton2, L::Of(this, &HomeScreenController::NewGameButtonHandler));
    OnClick(continueGameButton, L::Of(this, &HomeScreenController::ContinueButtonHandler));
    OnClick(progressConfirmButton, L::Of(this, &HomeScreenController::ProgressResetConfirmedButtonHandler));
    OnClick(progressCancelButton, L::Of(this, &HomeScreenController::ProgressResetCancelledButtonHandler));
    OnClick(cloudRetryButton, L::Of(this, &HomeScreenController::CloudRetryButtonHandler));
    OnClick(mergeConfirmButton, L::Of(this, &HomeScreenController::MergeConfirmedButtonHandler));
    OnClick(mergeCancelButton, L::Of(this, &HomeScreenController::MergeDeclinedButtonHandler));
    SetActive(mergeDialog, false);
    SetActive(progressDialog, false);
    SetActive(cloudWaitGO, false);
    SetActive(cloudRetryGO, false);
    progressDialogOpened = false;
    // Comes after the hiding above, since it can show the waiting sign, a dialog or a button set,
    // which those lines would switch off again.
    TryToLoadSavedStateAndUpdateUI();
    engine::Log::Info(UserLogged() ? "Uzivatel JE prihlasen" : "Uzivatel NENI prihlasen");
}

void HomeScreenController::TryToLoadSavedStateAndUpdateUI() {
    if (UserLogged()) {
        AskTheCloud();
        return;
    }
    engine::Log::Info(std::string("Mobilni platforma: ") +
                      Orvane::Core::BooleanName(Orvane::Core::PlayerApp::MobilePlatform()));
    // The device's own progress: a signed-out player never sees an account's levels.
    GameData::SwitchOwner(std::string());
    GameDataManager* manager = GameDataManager::Instance();
    // Without a manager, or when the read returns false, the screen is that of a player with no
    // saved game.
    savedStateAvailable = manager && manager->ReadDataFromFile();
    SetUpHomeScreen();
}

void HomeScreenController::AskTheCloud() {
    // No button set shows until the cloud answers; the screen may be gone by then.
    engine::Ref<HomeScreenController> self = this;
    // Set before the request goes out, because OnCloudStateLoaded drops an answer that comes while
    // this is false.
    waitingForTheCloud = true;
    SetActive(cloudWaitGO, true);
    // The wait is the request's total timeout with a margin added, so the screen goes on even if
    // no callback comes.
    Invoke([this] { GiveUpWaitingForTheCloud(); },
           static_cast<float>(Orvane::Network::RestAPI::Settings.totalTimeoutSeconds + CloudAnswerMarginSeconds));
    ServerCommunication::ReadDataFromServer([self](ServerCommunication::SlotAnswer answer) {
        if (self) self->OnCloudStateLoaded(answer);
    });
}

void HomeScreenController::GiveUpWaitingForTheCloud() {
    if (!waitingForTheCloud) return;
    engine::Log::Warning("The cloud save gave no readable answer; the home screen goes on without it");
    OnCloudStateLoaded(ServerCommunication::SlotAnswer::CannotTell);
}

void HomeScreenController::OnCloudStateLoaded(ServerCommunication::SlotAnswer answer) {
    if (!waitingForTheCloud) return;  // a late answer after giving up changes nothing
    waitingForTheCloud = false;
    // Drops the pending give-up timer; left running, it could cut short the wait of a later retry.
    CancelInvoke();
    SetActive(cloudWaitGO, false);
    using Answer = ServerCommunication::SlotAnswer;
    if (answer == Answer::CannotTell) {
        // Not "no saved game": the slot may hold progress. Play goes on with what this device
        // knows, and every save waits on the device until the slot has been read.
        engine::Log::Warning("The cloud save cannot be read now; the game goes on with the progress kept here");
        // Judged from the progress in memory: one finished level or a chosen offender is enough
        // for the saved-game buttons.
        savedStateAvailable = GameData::GetFinishedLevelsCount() > 0 || GameData::IsOffenderSelected();
        SetActive(cloudRetryGO, true);
        Narrator::Say("cloudTryAgain");
        SetUpHomeScreen();
        return;
    }
    const bool loadOk = answer == Answer::Saved;
    engine::Log::Info(std::string("HomeScreenController.TryToLoadSavedStateAndUpdateUI() - savedStateAvailable: ") +
                      Orvane::Core::BooleanName(loadOk));
    if (loadOk) {
        engine::Log::Info("LOADED GAME");
        engine::Log::Info("Has saved je nastaven na true");
    } else {
        engine::Log::Info("NO SAVED GAME");
    }
    savedStateAvailable = loadOk;
    // While the merge question is open the set-up is put off; the confirm and decline handlers
    // call SetUpHomeScreen instead.
    if (!OfferTheDeviceProgress()) SetUpHomeScreen();
}

// Returns true when the question was put. It is not put without a dialog or a manager, after an
// earlier refusal, without a save file, or when the file adds nothing to the progress in memory.
bool HomeScreenController::OfferTheDeviceProgress() {
    GameDataManager* manager = GameDataManager::Instance();
    if (!mergeDialog || !manager || CloudSaveQueue::Of(*manager).DeviceProgressDeclined()) return false;
    std::optional<std::string> device = engine::Services::Data().ReadText(GameDataManager::SaveFileName);
    if (!device || !GameData::AddsToTheModel(*device)) return false;
    // Kept so that confirming takes the very record the player was asked about, without reading
    // the file again.
    offeredRecord = std::move(*device);
    engine::Log::Info("This device holds progress the account lacks; the player is asked whether to take it");
    progressDialogOpened = true;  // the other buttons wait for the answer
    SetActive(mergeDialog, true);
    Narrator::Say("takeDeviceProgress");
    return true;
}

void HomeScreenController::MergeConfirmedButtonHandler() {
    ButtonAudio::Play("button1Audio");
    CloseMergeDialog();
    // Loading comes before SaveData, so that what is saved includes the record just taken.
    GameData::LoadSavableDataFromJsonString(offeredRecord);
    engine::Log::Info("The progress on this device was taken into the account");
    if (GameDataManager* manager = GameDataManager::Instance()) manager->SaveData();
    // Even a player whose cloud slot was empty has a saved game from here on.
    savedStateAvailable = true;
    SetUpHomeScreen();
}

void HomeScreenController::MergeDeclinedButtonHandler() {
    ButtonAudio::Play("button1Audio");
    CloseMergeDialog();
    // The refusal is noted in the queue, where OfferTheDeviceProgress looks before asking again.
    // savedStateAvailable keeps the cloud's answer.
    if (GameDataManager* manager = GameDataManager::Instance()) CloudSaveQueue::Of(*manager).DeclineDeviceProgress();
    SetUpHomeScreen();
}

void HomeScreenController::CloseMergeDialog() {
    // The clip's name is the key given to Say with "zumi_" in front.
    Narrator::SilencePrompt("zumi_takeDeviceProgress");
    progressDialogOpened = false;
    SetActive(mergeDialog, false);
}

void HomeScreenController::CloudRetryButtonHandler() {
    if (progressDialogOpened || waitingForTheCloud) return;
    ButtonAudio::Play("button1Audio");
    Narrator::SilencePrompt("zumi_cloudTryAgain");
    SetActive(cloudRetryGO, false);
    // SetUpHomeScreen switches one set on but does not switch the other off, so both are hidden
    // here; a retry that changes the answer would otherwise leave two sets on the screen.
    SetActive(screenButtonsWithState, false);
    SetActive(screenButtonsWithoutState, false);
    AskTheCloud();
}

void HomeScreenController::SetUpHomeScreen() {
    engine::Log::Info(std::string("Saved state je: ") + Orvane::Core::BooleanName(savedStateAvailable));
    if (savedStateAvailable) {
        SetActive(screenButtonsWithState, true);
    } else {
        SetActive(screenButtonsWithoutState, true);
        SetActive(loginWarningGO, false);
    }
}

void HomeScreenController::NewGameButtonHandler() {
    ButtonAudio::Play("button1Audio");
    if (progressDialogOpened) return;
    // Starting over would cost the saved progress, so the player is asked first; without any, the
    // new game starts at once.
    if (savedStateAvailable) {
        ShowConfirmationDialog();
    } else {
        NewGame();
    }
}

void HomeScreenController::ShowConfirmationDialog() {
    progressDialogOpened = true;
    SetActive(progressDialog, true);
    Narrator::Say("sureToStartNewGame");
}

void HomeScreenController::HideConfirmationDialog() {
    Narrator::SilencePrompt(PromptClipName);
    progressDialogOpened = false;
    SetActive(progressDialog, false);
}

void HomeScreenController::NewGame() { LoadNextSceneAsync(SceneFlow::NewGameScene()); }

void HomeScreenController::ContinueButtonHandler() {
    if (progressDialogOpened) return;
    ButtonAudio::Play("button1Audio");
    LoadNextSceneAsync(SceneFlow::StoryDestinationScene());
}

void HomeScreenController::ProgressResetConfirmedButtonHandler() {
    ButtonAudio::Play("button1Audio");
    HideConfirmationDialog();
    // Reset before the write below, so that the signed-out player's file receives the state after
    // the reset. For a signed-in player the server's data is deleted instead, and this handler
    // does not write the file.
    GameData::ResetGameData();
    GameDataManager* manager = GameDataManager::Instance();
    if (UserLogged()) {
        engine::Log::Info("Uzivatel je prihlasen");
        if (manager) manager->DeleteDataOnServer();
    } else {
        engine::Log::Info("Uzivatel neni prihlasen");
        if (manager) manager->WriteDataToFile();
    }
    NewGame();
}

void HomeScreenController::ProgressResetCancelledButtonHandler() {
    ButtonAudio::Play("button1Audio");
    HideConfirmationDialog();
}

void HomeScreenController::LoadNextSceneAsync(const std::string& scene) {
    StartCoroutine(SceneFlow::LoadNextSceneAsync(scene));
}
