#pragma once
// Clips everything below its object to its rectangle (axis-aligned on the screen).
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Behaviour {
public:
    RectMask();
    ~RectMask() override;
};

}  // namespace engine
