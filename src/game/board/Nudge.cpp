/*
 * Measures how long the board has gone without a tap and, when that is long enough, speaks a hint
 * and pulses the look. Update is a chain of early returns, so a hint needs every condition to hold
 * in the same frame.
 */
#include "game/board/Nudge.h"

#include "engine/core/Time.h"
#include "engine/core/Input.h"
#include "game/board/BoardLook.h"
#include "game/board/ColorPalette.h"
#include "game/board/PanZoom.h"
#include "game/flow/Narrator.h"

bool Nudge::LevelDone() const {
    const PanZoom* panZoom = PanZoom::OfMainCamera();
    return palette->board->RestSum() == 0 || (panZoom && panZoom->isEnding);
}

void Nudge::Update() {
    const double now = engine::Time::time();
    // While the palette is not ready the idle clock is pushed along to now, so the build does not
    // count as idling.
    if (!palette || !palette->isInitialized || idleSince_ < 0) {
        idleSince_ = now;
        return;
    }
    if (LevelDone()) return;
    const PanZoom* panZoom = PanZoom::OfMainCamera();
    const bool tapOnBoard = engine::Input::GetMouseButtonDown(0) && !(panZoom && panZoom->IsPointerOverUiElement());
    if (tapOnBoard) idleSince_ = now;
    if (now - idleSince_ < IdleSeconds) return;
    if (lastNudge_ >= 0 && now - lastNudge_ < LeastSecondsBetween) return;
    const engine::AudioSource* narrator = Narrator::Source();
    if (narrator && narrator->IsPlaying()) return;  // the hint waits for the line to end
    Narrator::Say(count_ % 2 == 0 ? "nudge1" : "nudge2");
    if (look) look->PulseOnce();
    ++count_;
    // Both clocks restart: after a hint at 20 s the next can come at 80 s at the earliest, even if
    // no tap follows.
    lastNudge_ = idleSince_ = now;
}
