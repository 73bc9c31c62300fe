#pragma once
// The scenario step "random-play SECONDS [SEED]": plays on for SECONDS of game time as a child
// left alone with the game might — taps anywhere and on buttons, drags, pinches, wheel turns, keys
// and typed text — and turns the screen into other shapes now and then. The same seed plays the
// same game.
#include "engine/host/ScenarioRunner.h"

void AddRandomPlayStep(engine::ScenarioRunner& runner, engine::Driver& driver);
