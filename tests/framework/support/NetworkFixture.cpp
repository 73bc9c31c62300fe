/*
 * Gives each test a headless host, a fresh data folder and a real curl client, and clears the
 * static network state before and after. SetUp prepares the services, StartCore builds the scenes,
 * and Pump or Settle then step frames while real sockets are served. The client belongs to the
 * engine's services; the fixture keeps only a plain pointer to it for pumping.
 */
#include "NetworkFixture.h"

#include <chrono>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/Tamble.h"
#include "core/Trace.h"
#include "engine/core/GameObject.h"
#include "engine/services/Services.h"
#include "network/RestAPI.h"
#include "support/NetworkPump.h"

namespace nettest {

void NetworkFixture::SetUp() {
    engine::Log::SetConsoleEnabled(false);
    Orvane::Network::RestAPI::ResetState();
    UseFreshDataAndCurl(dataFolderOwner, dataFolder, curl);
    ASSERT_FALSE(dataFolder.empty());
    host = std::make_unique<engine::TestHost>();
    host->world.SetRenderingEnabled(false);
    // Polls the services from the world's own task loop, so stepping the host also moves them
    // forward.
    host->world.Tasks().AddPoller([] { engine::Services::PollAll(); });
}

// The host goes first, while the services its objects may use still exist. The curl pointer is
// cleared once the services are reset, and the folder's owner is released last.
void NetworkFixture::TearDown() {
    host.reset();
    engine::Services::Reset();
    curl = nullptr;
    Orvane::Network::RestAPI::ResetState();
    Orvane::Tools::Trace::Verbose = false;
    dataFolderOwner.reset();
}

std::shared_ptr<Orvane::Core::ApplicationConfig> NetworkFixture::Config(const std::string& gatewayHost) {
    auto config = std::make_shared<Orvane::Core::ApplicationConfig>();
    config->verbose = true;
    config->networkServises = Orvane::Core::NetworkServices::Enabled;
    config->serverMobileAndEditor = Orvane::Core::TargetServer::Test;
    config->UUID = kAppUuid;
    config->switchTokenKey = 918273645;
    config->playback = Orvane::Animations::JinglePlayback::Disabled;
    config->gateway.testHost = gatewayHost;
    config->gateway.productionHost = "127.0.0.1:9";  // never the one addressed here
    return config;
}

void NetworkFixture::StartCore(std::shared_ptr<Orvane::Core::ApplicationConfig> config) {
    // The lambda holds its own shared pointer, so the configuration stays alive until the scene is
    // built, however late that happens.
    host->world.Loader().AddSceneToBuild("0 Opening", [config](engine::Scene&) {
        engine::GameObject::Create("Tamble").AddComponent<Orvane::Core::Tamble>().applicationConfig = config;
    });
    host->world.Loader().AddSceneToBuild("1 Home", [](engine::Scene&) {});
    host->world.Loader().LoadScene(0);
    host->Step(2);
}

bool NetworkFixture::Pump(const std::function<bool()>& done, double wallSeconds) {
    return testsupport::PumpUntil(*host, *curl, done, wallSeconds, std::chrono::milliseconds(20));
}

bool NetworkFixture::Settle() {
    const bool ended = Pump([this] { return curl->ActiveCount() == 0; });
    // A finished transfer only makes its answer available; the extra frames let the waiting tasks
    // resume and publish it. They run after a timeout too, and the result still tells the two
    // cases apart.
    host->Step(2);
    return ended;
}

void UseFreshDataAndCurl(std::unique_ptr<TempFolder>& owner, std::filesystem::path& folder,
                         engine::CurlHttpClient*& curl) {
    owner = std::make_unique<TempFolder>();
    folder = owner->Path();
    engine::Services::SetData(std::make_unique<engine::PersistentData>(folder));
    auto client = std::make_unique<engine::CurlHttpClient>();
    // The pointer is taken before the move, because the unique pointer is null afterwards.
    curl = client.get();
    engine::Services::SetHttp(std::move(client));
}

int ClosedPort() {
    const int socketId = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port. getsockname reads back the number chosen, and since
    // listen is never called, nothing accepts connections there.
    address.sin_port = 0;
    ::bind(socketId, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(socketId, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socketId);
    return ntohs(address.sin_port);
}

}  // namespace nettest
