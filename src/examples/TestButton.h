#pragma once
// Next and previous scene buttons of the harness.
#include "engine/core/Component.h"

namespace Game {

class TestButton : public engine::Behaviour {
public:
    void ButtonNextHandler_Inspector();
    void ButtonBackHandler_Inspector();
};

}  // namespace Game
