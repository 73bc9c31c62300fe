/*
 * Hands the event named JingleComplete_Callback to the jingle found by the parent lookup, which
 * then stops and asks for the next scene; other events are ignored.
 */
#include "framing/JingleAnimationCallback.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framing/Jingle.h"

namespace Orvane::Animations {

void JingleAnimationCallback::OnAnimationEvent(const std::string& handler) {
    if (handler == "JingleComplete_Callback") JingleComplete_Callback();
}

void JingleAnimationCallback::JingleComplete_Callback() {
    if (Jingle* jingle = gameObject.GetComponentInParent<Jingle>()) jingle->JingleComplete_Callback();
}

}  // namespace Orvane::Animations
