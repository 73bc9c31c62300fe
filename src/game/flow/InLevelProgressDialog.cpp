/*
 * Ties the spoken question to the dialog's visibility: showing the object asks it, and hiding the
 * object cuts it off. Confirm leaves by the shared fade-and-load step, while cancel only hides the
 * dialog and the level stays loaded.
 */
#include "game/flow/InLevelProgressDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/ButtonAudio.h"
#include "game/flow/Narrator.h"
#include "game/flow/SceneFlow.h"

void InLevelProgressDialog::Start() {
    if (confirmButton) confirmButton->onClick.AddListener(engine::Listener<>::Of(this, &InLevelProgressDialog::ConfirmButtonHandler));
    if (cancelButton) cancelButton->onClick.AddListener(engine::Listener<>::Of(this, &InLevelProgressDialog::CancelButtonHandler));
}

void InLevelProgressDialog::OnEnable() { Narrator::Say("sureToExitLevel"); }

void InLevelProgressDialog::OnDisable() { Narrator::SilencePrompt(PromptClipName); }

void InLevelProgressDialog::ConfirmButtonHandler() {
    ButtonAudio::Play("button1Audio");
    StartCoroutine(SceneFlow::LoadNextSceneAsync(SceneFlow::StoryDestinationScene()));
}

void InLevelProgressDialog::CancelButtonHandler() {
    ButtonAudio::Play("button1Audio");
    // Hiding the object is enough here: OnDisable then silences the question if its clip is still
    // on the narrator's source.
    gameObject.SetActive(false);
}
