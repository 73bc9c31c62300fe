/*
 * Plays the button sound, then either opens the progress dialog or loads the story's next scene in
 * a coroutine.
 */
#include "game/flow/BackButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/board/ColorPalette.h"
#include "game/flow/ButtonAudio.h"
#include "game/flow/SceneFlow.h"

void BackButton::Start() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(engine::Listener<>::Of(this, &BackButton::TaskOnClick));
}

void BackButton::TaskOnClick() {
    ButtonAudio::Play("button2Audio");
    // Without a palette there is no count to ask for, so the tap leaves at once.
    if (palette && palette->GetSquareRestsSum() >= 1) {
        if (progressDialog) progressDialog->SetActive(true);
        return;
    }
    StartCoroutine(SceneFlow::LoadNextSceneAsync(SceneFlow::StoryDestinationScene()));
}
