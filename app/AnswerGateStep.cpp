/*
 * Registers a scenario command that checks the options menu is at its gate, then passes the gate's
 * own answer to the driver as typed text; an empty return means success, other text the reason.
 */
#include "AnswerGateStep.h"

#include <string>

#include "engine/host/Driver.h"
#include "options/Options.h"
#include "options/ParentalGate.h"

void AddAnswerGateStep(engine::ScenarioRunner& runner, engine::Driver& driver) {
    runner.AddCommand("answer-gate", [&driver](const std::vector<std::string>&) -> std::string {
        Orvane::Options::Options* overlay = Orvane::Options::Options::Instance();
        if (!overlay || overlay->State() != Orvane::Options::MenuState::Gate || !overlay->gate)
            return "the grown-ups question is not open";
        driver.TypeText(std::to_string(overlay->gate->Answer()));
        driver.KeyPress(engine::Key::Return);
        return std::string();
    });
}
