#pragma once
// The application core: the one long-lived component. It keeps itself across scene loads, applies
// the configuration, owns the start-up and the host bridge, takes the hosting page's messages and
// starts the opening jingle or moves on to the next scene.
#include <memory>
#include <string>
#include <string_view>

#include "core/ApplicationConfig.h"
#include "core/IntegrativeContainer.h"
#include "core/Startup.h"
#include "engine/core/Component.h"

namespace Orvane::Network {
class RestAPI;
}

namespace Orvane::Core {

class Tamble : public engine::Behaviour {
public:
    static constexpr const char* version = "5.3.0";

    /// The live core, or null.
    static Tamble* Instance();
    /// The live core's configuration, or null.
    static const ApplicationConfig* Config();

    /// Set by the scene that holds the core (the configuration asset).
    std::shared_ptr<ApplicationConfig> applicationConfig;
    std::unique_ptr<Startup> startup;
    std::unique_ptr<IntegrativeContainer> container;
    /// The network client: made at wake (mobile, desktop) or by each start message (web).
    std::shared_ptr<Network::RestAPI> restApi;

    void Awake() override;

    /// Loads the scene after the active one in the build list (a plain load).
    void LoadNextScene();
    static void ShowContestForm(int score = 0);

    // Messages of the hosting page, one text argument each.
    void ApplicationStart(const std::string& config);
    void SoundMute(const std::string& value);
    void ContestFormClosed(const std::string& value);
    /// Dispatches a page message by its name; false for a name the core does not take.
    bool ReceiveHostMessage(std::string_view message, const std::string& argument);

private:
    bool IsSingleton();
    void InitServices();
    void PlayJingle();
};

}  // namespace Orvane::Core
