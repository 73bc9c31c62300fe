/*
 * Loads the home scene in a coroutine when the button on the same object is clicked, with no
 * question first.
 */
#include "game/flow/HomeButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/SceneFlow.h"

void HomeButton::Start() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(engine::Listener<>::Of(this, &HomeButton::TaskOnClick));
}

void HomeButton::TaskOnClick() { StartCoroutine(SceneFlow::LoadNextSceneAsync(SceneNames::Home)); }
