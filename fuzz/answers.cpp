// The client's reading of gateway answers, for all seventeen operations: the first byte picks the
// operation and how the exchange ends (an answer, an HTTP error, no answer), the rest is the body
// every request of the input is answered with. The core runs on the headless host as in the game.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "core/ApplicationConfig.h"
#include "core/Tamble.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/TestHost.h"
#include "engine/services/Services.h"
#include "network/AppConfig.h"
#include "network/AppState.h"
#include "network/Metric.h"
#include "network/Ranking.h"
#include "network/RestAPI.h"
#include "network/ServerStatus.h"
#include "network/Token.h"

namespace {

using namespace Orvane::Network;

/// Answers every request at the next poll with the body of the input being run.
class AnsweringClient final : public engine::HttpClient {
public:
    std::shared_ptr<engine::HttpRequest> Post(engine::HttpPost) override {
        auto request = std::make_shared<engine::HttpRequest>();
        pending_.push_back(request);
        return request;
    }
    void Poll() override {
        std::vector<std::shared_ptr<engine::HttpRequest>> due;
        due.swap(pending_);
        for (auto& request : due) request->Finish(answer);
    }
    bool Idle() const { return pending_.empty(); }

    engine::HttpAnswer answer;

private:
    std::vector<std::shared_ptr<engine::HttpRequest>> pending_;
};

const OptionalText token = std::string("token-1");

const std::vector<std::function<void()>> operations = {
    [] { RestAPI::TokenService()->Login(Data::Credentials("detektiv", "heslo"), token, true); },
    [] { RestAPI::TokenService()->CreateToken(std::string("33cc19e3-87c9-4a3e-887f-c2de03d333db")); },
    [] { RestAPI::TokenService()->GetStatus(token); },
    [] { RestAPI::TokenService()->KillToken(token); },
    [] { RestAPI::TokenService()->CreateSwitchUserToken(5, token); },
    [] { RestAPI::TokenService()->ApplySwitchUserToken(5, std::string("su"), token); },
    [] { RestAPI::TokenService()->UpdateSwitchUserToken(5, {"su-1", "su-2"}, token); },
    [] { RestAPI::AppConfigService()->GetAppConfig(token); },
    [] { RestAPI::ServerStatusService()->GetServerStatus(token); },
    [] { RestAPI::AppStateService()->GetAppStates(token); },
    [] { RestAPI::AppStateService()->LoadAppState(0, std::string("saved_state"), token); },
    [] { RestAPI::AppStateService()->SaveAppState(0, std::string("m"), Data::StateData("n", "s"), token); },
    [] { RestAPI::AppStateService()->RemoveAppState(0, token); },
    [] { RestAPI::RankingService()->GetRanking(token); },
    [] { RestAPI::RankingService()->SaveRank(1, 250, token); },
    [] { RestAPI::MetricService()->GetCounter(std::string("teamScore.red"), token); },
    [] { RestAPI::MetricService()->IncrementCounter(std::string("teamScore.red"), 3, token); },
};

struct Core {
    FuzzFolder folder;
    AnsweringClient* client = nullptr;
    std::unique_ptr<engine::TestHost> host;

    Core() {
        engine::Log::SetConsoleEnabled(false);
        engine::Services::SetData(std::make_unique<engine::PersistentData>(folder.Path()));
        auto answering = std::make_unique<AnsweringClient>();
        client = answering.get();
        engine::Services::SetHttp(std::move(answering));
        host = std::make_unique<engine::TestHost>();
        host->world.SetRenderingEnabled(false);
        host->world.Tasks().AddPoller([] { engine::Services::PollAll(); });
        auto config = std::make_shared<Orvane::Core::ApplicationConfig>();
        config->networkServises = Orvane::Core::NetworkServices::Enabled;
        config->serverMobileAndEditor = Orvane::Core::TargetServer::Test;
        config->UUID = "33cc19e3-87c9-4a3e-887f-c2de03d333db";
        config->playback = Orvane::Animations::JinglePlayback::Disabled;
        config->gateway.testHost = "127.0.0.1:9";  // never reached: the client above answers
        host->world.Loader().AddSceneToBuild("0 Opening", [config](engine::Scene&) {
            engine::GameObject::Create("Tamble").AddComponent<Orvane::Core::Tamble>().applicationConfig = config;
        });
        host->world.Loader().AddSceneToBuild("1 Home", [](engine::Scene&) {});
        host->world.Loader().LoadScene(0);
        host->Step(2);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Core core;
    if (size == 0) return 0;
    const size_t pick = data[0] % operations.size();
    const int ending = data[0] / operations.size() % 3;
    engine::HttpAnswer& answer = core.client->answer;
    answer = ending == 2 ? engine::HttpAnswer::NetworkFailure("no answer") : engine::HttpAnswer{};
    answer.statusCode = ending == 0 ? 200 : ending == 1 ? 500 : 0;
    answer.httpError = ending == 1;
    answer.body.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    operations[pick]();
    // The answer arrives at the next poll, the operation resumes the frame after; an operation
    // that starts another is answered the same way, a few frames on.
    for (int frame = 0; frame < 8 && !(frame > 2 && core.client->Idle()); ++frame) core.host->Step();
    return 0;
}
