/*
 * Merges the keyboard and the touch side into one horizontal, one vertical and one action reading,
 * rewritten on every update. TouchController is looked up once in Awake, and the keyboard alone is
 * read when there is none.
 */
#include "input/GameController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/services/Platform.h"

namespace GameInputController {

void GameController::Awake() {
    touchController = GetComponent<TouchController>();
    // The web page is played with a keyboard: no on-screen controls there.
    if (engine::Platform::IsWeb() && transform.ChildCount() > 0) transform.GetChild(0).gameObject.SetActive(false);
}

void GameController::Update() {
    // Switching off overwrites the readings instead of just returning, so a direction held at that
    // moment does not stay on.
    if (!active) {
        horizontal = vertical = Direction::None;
        action = Action::Release;
        return;
    }
    using engine::Input;
    using engine::Key;
    const TouchController* touch = touchController.Get();
    const auto touching = [touch](TouchDirection TouchController::*axis, TouchDirection direction) {
        return touch && touch->*axis == direction;
    };
    // Left is tested first and wins when both sides are held; Up wins over Down in the same way.
    if (Input::GetKey(Key::Left) || touching(&TouchController::horizontal, TouchDirection::Left))
        horizontal = Direction::Left;
    else if (Input::GetKey(Key::Right) || touching(&TouchController::horizontal, TouchDirection::Right))
        horizontal = Direction::Right;
    else
        horizontal = Direction::None;

    if (Input::GetKey(Key::Up) || touching(&TouchController::vertical, TouchDirection::Up))
        vertical = Direction::Up;
    else if (Input::GetKey(Key::Down) || touching(&TouchController::vertical, TouchDirection::Down))
        vertical = Direction::Down;
    else
        vertical = Direction::None;

    // Space counts only in the frame it goes down, whereas Up with spaceAndUp, or a finger on the
    // button, reads as Press in every frame it is held.
    const bool pressed = Input::GetKeyDown(Key::Space) || (spaceAndUp && Input::GetKey(Key::Up)) ||
                         (touch && touch->action == TouchAction::Press);
    action = pressed ? Action::Press : Action::Release;
}

}  // namespace GameInputController
