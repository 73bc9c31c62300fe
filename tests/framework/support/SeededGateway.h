#pragma once
// The local gateway on an ephemeral loopback port with the demo seed, its log lines collected, and
// the check that no log line — the game's or the gateway's — gives a secret away.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "GatewayServer.h"
#include "engine/log/Log.h"

namespace testsupport {

inline const std::string kSeedFile = PD_ASSETS_DIR "/../tools/gateway/seed.json";

class SeededGateway {
public:
    SeededGateway();

    /// "http://127.0.0.1:PORT", as the client's host setting takes it.
    const std::string& Host() const { return host_; }
    /// The seed player's password.
    const std::string& Password() const { return password_; }
    std::vector<std::string> Log() const;

    /// No line of the game's log (plain and with markup) or the gateway's holds any of the secrets.
    void ExpectNoSecretInTheLogs(const engine::LogCapture& gameLog, const std::vector<std::string>& secrets) const;

private:
    std::unique_ptr<gateway::GatewayServer> server_;
    std::string host_;
    std::string password_;
    mutable std::mutex mutex_;
    std::vector<std::string> log_;
};

}  // namespace testsupport
