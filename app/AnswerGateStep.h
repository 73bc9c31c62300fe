#pragma once
// The scenario step "answer-gate": types the result of the sum the options' grown-ups question
// shows and presses Return, as a parent would, so a QA script reaches the account panel.
#include "engine/host/ScenarioRunner.h"

void AddAnswerGateStep(engine::ScenarioRunner& runner, engine::Driver& driver);
