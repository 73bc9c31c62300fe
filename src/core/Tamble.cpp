/*
 * Wakes the application core, keeps one live instance of it and moves the game out of its first
 * scene. Awake claims the instance, copies the configuration into the log and the network
 * settings, builds the helpers and then connects the page. Desktop and mobile builds go straight
 * on to the jingle, while a web build waits for the page's ApplicationStart message, which brings
 * the client's configuration text. Page messages enter through ReceiveHostMessage.
 */
#include "core/Tamble.h"

#include "core/BooleanText.h"
#include "core/PlayerApp.h"
#include "core/Trace.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Platform.h"
#include "engine/services/Services.h"
#include "framing/Jingle.h"
#include "network/RestAPI.h"

namespace Orvane::Core {

using Tools::Trace;

namespace {
engine::Ref<Tamble>& LiveInstance() {
    static engine::Ref<Tamble> instance;
    return instance;
}

// The hosting page's messages go to the live core; its contest-form request goes to the page.
void ConnectHostPage() {
    engine::HostPage& page = engine::Services::Page();
    if (!page.IsPresent()) return;
    // The lambda below captures the bare pointer; that is sound because it points to a string
    // literal, which outlives the loop.
    for (const char* message : {"ApplicationStart", "SoundMute", "ContestFormClosed"}) {
        page.SetHandler(message, [message](const std::string& argument) {
            // The core is looked up when the message arrives, so the handler holds no pointer to a
            // particular instance.
            if (Tamble* core = Tamble::Instance()) core->ReceiveHostMessage(message, argument);
        });
    }
    IntegrativeContainer::SetPageContestFormRequest(
        [](int score) { engine::Services::Page().Call("showContestForm", std::to_string(score)); });
}
}  // namespace

Tamble* Tamble::Instance() { return LiveInstance().Get(); }

const ApplicationConfig* Tamble::Config() {
    Tamble* core = Instance();
    return core ? core->applicationConfig.get() : nullptr;
}

// True only for the call that claims the empty instance slot. A second core destroys its own
// object, and a repeated call on the live core also returns false, so Awake sets up once.
bool Tamble::IsSingleton() {
    if (!Instance()) {
        engine::GameObject::DontDestroyOnLoad(&gameObject);
        LiveInstance() = this;
        return true;
    }
    if (Instance() != this) engine::GameObject::Destroy(&gameObject);
    Trace::Log("Tamble instance already exists");
    return false;
}

void Tamble::Awake() {
    if (!IsSingleton()) return;
    if (!applicationConfig) {
        // Forced, because Verbose is still off by default at this point and the line would
        // otherwise be dropped.
        Trace::LogError("Application config is missing!", true);
        return;
    }
    // Must come before the next line, which is unforced and would be lost while Verbose is false.
    Trace::Verbose = applicationConfig->verbose;
    Trace::Log("Tamble instance init");
    InitServices();
    ConnectHostPage();
    if (!PlayerApp::WebGLPlatform()) PlayJingle();
}

void Tamble::InitServices() {
    if (!startup) startup = std::make_unique<Startup>();
    if (!container) container = std::make_unique<IntegrativeContainer>();
    Network::RestAPI::Settings = applicationConfig->gateway;
    // A web build gets no client here: its configuration text arrives later with ApplicationStart.
    if (!restApi && applicationConfig->networkServises == NetworkServices::Enabled && !PlayerApp::WebGLPlatform()) {
        restApi = std::make_shared<Network::RestAPI>(applicationConfig->UUID, applicationConfig->switchTokenKey,
                                                     applicationConfig->serverMobileAndEditor);
    }
}

void Tamble::PlayJingle() {
    // Only build index 0 opens with a jingle. A start message that arrives in a later scene
    // therefore replaces the client without changing the scene.
    if (engine::SceneManager::GetActiveScene().buildIndex != 0) return;
    Animations::Jingle* jingle = Animations::Jingle::FindInLoadedScenes();
    // A development run plays the jingle only when playInEditor is set; other runs ignore that
    // flag.
    const bool allowedHere = !engine::Platform::IsDevelopmentRun() || applicationConfig->playInEditor;
    if (applicationConfig->playback == Animations::JinglePlayback::Enabled && allowedHere && jingle) {
        jingle->Play();
    } else {
        LoadNextScene();
    }
}

void Tamble::LoadNextScene() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex + 1);
}

void Tamble::ShowContestForm(int score) {
    Tamble* core = Instance();
    if (!core || !core->container) return;
    core->container->ShowContestForm(score);
}

void Tamble::ApplicationStart(const std::string& config) {
    // The configuration text carries the session ticket and the token: never logged.
    Trace::Log("ApplicationStart message received");
    // The UUID and the switch key come from the configuration asset, so no client can be built
    // without it.
    if (!applicationConfig) return;
    restApi = std::make_shared<Network::RestAPI>(applicationConfig->UUID, applicationConfig->switchTokenKey, config);
    PlayJingle();
}

void Tamble::SoundMute(const std::string& value) {
    const auto mute = ParseBooleanText(value);
    if (!mute) return;
    const float volume = *mute ? 0.f : 1.f;
    engine::AudioSource::SetMasterVolume(volume);
    // Logs the volume that was set, not the argument: a true value mutes and is logged as 0.
    Trace::Log("SoundMute( " + std::string(*mute ? "0" : "1") + " )");
}

void Tamble::ContestFormClosed(const std::string& value) {
    if (container) container->ContestFormClosed(value);
}

bool Tamble::ReceiveHostMessage(std::string_view message, const std::string& argument) {
    if (message == "ApplicationStart") {
        ApplicationStart(argument);
    } else if (message == "SoundMute") {
        SoundMute(argument);
    } else if (message == "ContestFormClosed") {
        ContestFormClosed(argument);
    } else {
        return false;
    }
    return true;
}

}  // namespace Orvane::Core
