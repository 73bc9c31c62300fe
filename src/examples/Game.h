#pragma once
// The harness's second scene: the same framing and fade as the home scene, without the tests.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framing/SafeFrame.h"
#include "framing/Transition.h"

namespace Game {

class Game : public engine::Behaviour {
public:
    engine::Ref<Orvane::Transition::Transition> transition;
    engine::Ref<Orvane::SafeFrame::SafeFrame> safeFrame;

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace Game
