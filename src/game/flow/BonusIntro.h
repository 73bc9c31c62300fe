#pragma once
// The narrator introduces the bonus levels the first time their scene opens.
#include "engine/core/Component.h"

class BonusIntro : public engine::Behaviour {
public:
    void Start() override;
};
