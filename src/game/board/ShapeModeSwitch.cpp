/*
 * Carries changes of the row's toggle into the stored choice, and redraws the row from that choice
 * at the start and on enabling.
 */
#include "game/board/ShapeModeSwitch.h"

#include "engine/ui/Toggle.h"
#include "game/board/ShapeMode.h"

void ShapeModeSwitch::Start() {
    if (row.toggle) row.toggle->onValueChanged.AddListener(engine::Listener<bool>::Of(this, &ShapeModeSwitch::Switch));
    row.Show(ShapeMode::On());
}

void ShapeModeSwitch::OnEnable() { row.Show(ShapeMode::On()); }

void ShapeModeSwitch::Switch(bool on) {
    ShapeMode::Set(on);
    row.Show(on);
}
