/*
 * Runs the home scene: finds its fade and safe frame, queues the gateway tests and leads on to the
 * next scene. Awake fills the references that Start and Update use, and each use copes with a
 * missing one. Test outcomes do not hold up the fade, which Start requests right after queuing
 * them.
 */
#include "examples/Examples.h"

#include "core/SceneSearch.h"
#include "core/Tamble.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "examples/ExamplesRestAPI.h"

namespace Game {

using Orvane::Transition::Transition;
using Service = ExamplesRestAPI::TestService;

void ScaleToSafeFrame(engine::Transform& content, const Orvane::SafeFrame::SafeFrame* frame) {
    if (!frame) return;
    const float scale = frame->Scale();
    content.localScale = {scale, scale, 0};
}

void Examples::Awake() {
    transition = Orvane::Core::FindInScene<Transition>(gameObject.GetScene());
    safeFrame = Orvane::Core::FindInScene<Orvane::SafeFrame::SafeFrame>(gameObject.GetScene());
}

void Examples::Start() {
    const Orvane::Core::ApplicationConfig* config = Orvane::Core::Tamble::Config();
    // Without a configuration, with services off or with an empty UUID, no exerciser is added and
    // restApi_ stays null.
    if (config && config->networkServises == Orvane::Core::NetworkServices::Enabled && !config->UUID.empty()) {
        ExamplesRestAPI& api = gameObject.AddComponent<ExamplesRestAPI>();
        restApi_ = &api;
        const Orvane::Network::Data::Credentials credentials(user, pass);
        // Test queues a request made while another chain runs, so the chains run in this order.
        // The last three pass no credentials because their chains never log in.
        api.Test(Service::Token, credentials);
        api.Test(Service::AppState, credentials);
        api.Test(Service::Ranking, credentials);
        api.Test(Service::AppConfig);
        api.Test(Service::ServerStatus);
        api.Test(Service::Metric);
    }
    if (Transition* fade = transition.Get())
        fade->Fade(Transition::Type::Out, [] { engine::Log::Info("Transition Fade Out Home Complete"); });
}

void Examples::Update() { ScaleToSafeFrame(transform, safeFrame.Get()); }

void Examples::ShowContestForm() { Orvane::Core::Tamble::ShowContestForm(0); }

void Examples::GoToNextScene() {
    const auto next = [] {
        engine::Log::Info("Transition Fade In Home Complete");
        // Looked up when the fade ends rather than captured, since the callback may run later.
        if (Orvane::Core::Tamble* core = Orvane::Core::Tamble::Instance()) core->LoadNextScene();
    };
    if (Transition* fade = transition.Get()) fade->Fade(Transition::Type::In, next);
    else next();
}

}  // namespace Game
