#pragma once
// The local gateway on an ephemeral loopback port with the demo seed, its log lines collected, and
// the check that no log line — the game's or the gateway's — gives a secret away.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GatewayServer.h"
#include "engine/log/Log.h"

namespace testsupport {

inline const std::string kSeedFile = PD_ASSETS_DIR "/../tools/gateway/seed.json";

class SeededGateway {
public:
    SeededGateway() {
        std::ifstream seed(kSeedFile);
        password_ = nlohmann::json::parse(seed)["players"][0]["password"].get<std::string>();
        gateway::GatewayOptions options;
        options.seedPath = kSeedFile;
        options.passwordIterations = 1000;  // the real count only slows the tests down
        options.log = [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            log_.push_back(line);
        };
        server_ = std::make_unique<gateway::GatewayServer>(options);
        host_ = "http://127.0.0.1:" + std::to_string(server_->Start(0));
    }

    /// "http://127.0.0.1:PORT", as the client's host setting takes it.
    const std::string& Host() const { return host_; }
    /// The seed player's password.
    const std::string& Password() const { return password_; }
    std::vector<std::string> Log() const {
        std::lock_guard lock(mutex_);
        return log_;
    }

    /// No line of the game's log (plain and with markup) or the gateway's holds any of the secrets.
    void ExpectNoSecretInTheLogs(const engine::LogCapture& gameLog, const std::vector<std::string>& secrets) const {
        std::vector<std::string> lines = gameLog.Texts();
        for (const engine::LogLine& line : gameLog.Lines()) lines.push_back(line.text);
        const std::vector<std::string> own = Log();
        lines.insert(lines.end(), own.begin(), own.end());
        ASSERT_FALSE(lines.empty());
        for (const std::string& secret : secrets) {
            ASSERT_FALSE(secret.empty());
            for (const std::string& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }

private:
    std::unique_ptr<gateway::GatewayServer> server_;
    std::string host_;
    std::string password_;
    mutable std::mutex mutex_;
    std::vector<std::string> log_;
};

}  // namespace testsupport
