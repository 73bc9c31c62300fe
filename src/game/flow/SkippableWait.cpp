/*
 * Polls the clock and the input once a frame, so a coroutine can wait in a way the player may end
 * early.
 */
#include "game/flow/SkippableWait.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"

bool SkipPressed() {
    using engine::Input;
    return Input::GetMouseButtonDown(0) || Input::GetKeyDown(engine::Key::Space) || Input::GetKeyDown(engine::Key::Return);
}

engine::Task WaitOrSkip(double seconds, bool* skipped) {
    const double end = engine::Time::time() + seconds;
    if (skipped) *skipped = false;
    // Without this yield, a press seen in the starting frame would end the wait at once.
    co_await engine::NextFrame{};
    while (engine::Time::time() < end) {
        if (SkipPressed()) {
            if (skipped) *skipped = true;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}
