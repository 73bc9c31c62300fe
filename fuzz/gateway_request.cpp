// The local gateway's request handler, as a client reaches it: a real server on 127.0.0.1 with
// the demo seed, and one POST per input. The first byte picks the service, the rest is the body.
// Every request gets an answer that is not a server failure, and the server keeps answering.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <httplib.h>

#include "FuzzFolder.h"
#include "GatewayServer.h"

namespace {

const char* const services[] = {"Token", "AppConfig", "ServerStatus", "AppState", "Ranking", "Metric", "Nothing"};

struct Gateway {
    std::atomic<std::int64_t> now{1'700'000'000'000};
    std::unique_ptr<gateway::GatewayServer> server;
    std::unique_ptr<httplib::Client> client;

    Gateway() {
        gateway::GatewayOptions options;
        options.seedPath = PD_GATEWAY_SEED;
        options.passwordIterations = 1000;  // the seed's players are hashed once, at start
        options.log = [](const std::string&) {};
        // An hour passes with every request, so tokens and throttles expire and are cleaned up as
        // they would over a long run, and the database stays small.
        options.clock = [this] { return now.load(); };
        server = std::make_unique<gateway::GatewayServer>(std::move(options));
        const int port = server->Start(0);
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
        client->set_keep_alive(true);
        client->set_tcp_nodelay(true);  // else every small request waits out a delayed acknowledgement
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Gateway gateway;
    if (size == 0) return 0;
    gateway.now += 3'600'000;
    const std::string path = std::string("/rest/") + services[data[0] % std::size(services)] + "/amfJson";
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    httplib::Result result = gateway.client->Post(path, body, "application/json");
    if (!result) Finding("the gateway gave no answer");
    if (result->status >= 500) Finding("the gateway failed on a request");
    return 0;
}
