#pragma once
// The harness's home scene: runs the gateway tests through an exerciser, reveals the scene with a
// fade, keeps its content scaled to the safe frame, and offers the contest form and the next scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framing/SafeFrame.h"
#include "framing/Transition.h"

namespace Game {

class ExamplesRestAPI;

class Examples : public engine::Behaviour {
public:
    /// The test player; set by the scene from the gateway's seed, never written in the code.
    std::string user;
    std::string pass;
    engine::Ref<Orvane::Transition::Transition> transition;
    engine::Ref<Orvane::SafeFrame::SafeFrame> safeFrame;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ShowContestForm();
    void GoToNextScene();

    /// The exerciser the tests run on; null when network services are off.
    ExamplesRestAPI* RestApi() const { return restApi_.Get(); }

private:
    engine::Ref<ExamplesRestAPI> restApi_;
};

/// Scales an object's content to the safe frame every frame.
void ScaleToSafeFrame(engine::Transform& content, const Orvane::SafeFrame::SafeFrame* frame);

}  // namespace Game
