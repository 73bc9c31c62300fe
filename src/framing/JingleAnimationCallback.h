#pragma once
// On the jingle's animated child: passes the animation's end event up to the jingle.
#include <string>

#include "engine/core/Component.h"

namespace Orvane::Animations {

class JingleAnimationCallback : public engine::Behaviour {
public:
    void OnAnimationEvent(const std::string& handler) override;
    void JingleComplete_Callback();
};

}  // namespace Orvane::Animations
