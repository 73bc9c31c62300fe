#pragma once
// Beside a canvas: lets the event system's pointer rays hit the canvas's graphics.
#include "engine/core/Component.h"

namespace engine {

class GraphicRaycaster : public Behaviour {
public:
    GraphicRaycaster();
    ~GraphicRaycaster() override;
};

}  // namespace engine
