/*
 * Starts a gateway server from the seed file, reads the first player's password from that same
 * file so that the two agree, and gathers the server's log lines. The log check joins these with
 * the game's captured lines and searches them all for each secret.
 */
#include "SeededGateway.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace testsupport {

SeededGateway::SeededGateway() {
    std::ifstream seed(kSeedFile);
    password_ = nlohmann::json::parse(seed)["players"][0]["password"].get<std::string>();
    gateway::GatewayOptions options;
    options.seedPath = kSeedFile;
    options.passwordIterations = 1000;  // the real count only slows the tests down
    options.log = [this](const std::string& line) {
        // The mutex lets the server add lines while a test copies them through Log.
        std::lock_guard lock(mutex_);
        log_.push_back(line);
    };
    server_ = std::make_unique<gateway::GatewayServer>(options);
    host_ = "http://127.0.0.1:" + std::to_string(server_->Start(0));
}

std::vector<std::string> SeededGateway::Log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

void SeededGateway::ExpectNoSecretInTheLogs(const engine::LogCapture& gameLog,
                                            const std::vector<std::string>& secrets) const {
    std::vector<std::string> lines = gameLog.Texts();
    for (const engine::LogLine& line : gameLog.Lines()) lines.push_back(line.text);
    const std::vector<std::string> own = Log();
    lines.insert(lines.end(), own.begin(), own.end());
    // With no lines at all, the search would pass without having checked anything.
    ASSERT_FALSE(lines.empty());
    for (const std::string& secret : secrets) {
        // An empty secret is found at position 0 of every line, so it would fail the check
        // everywhere.
        ASSERT_FALSE(secret.empty());
        for (const std::string& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

}  // namespace testsupport
