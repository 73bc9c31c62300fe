#pragma once
// The game's opening with the core, the save manager and the options overlay, then the real home
// screen, on the headless host against the local gateway on 127.0.0.1 with the game's own seed.
// Frames are stepped while waiting for sockets and the key store, bounded in wall time.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/curl/CurlHttpClient.h"
#include "engine/platform/headless/TestHost.h"
#include "SeededGateway.h"
#include "support/TempFolder.h"

namespace engine {
class InputField;
}

namespace optionstest {

inline const char* const kSeedNick = "detektiv";
inline const char* const kAppUuid = "33cc19e3-87c9-4a3e-887f-c2de03d333db";
inline constexpr int32_t kSwitchTokenKey = 918273645;

class OverlayFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A fresh world (as after a restart of the program) running the opening; the data folder,
    /// the key store and the gateway stay.
    void StartGame();
    /// Steps frames until done() holds; false after the wall-time limit.
    bool Pump(const std::function<bool()>& done, double wallSeconds = 15);
    /// Whether the tests can use the real key store: only inside tools/with-keyring.sh, so a
    /// run never touches a real user's keyring.
    static bool HasThrowAwayKeyring();

    /// Opener, menu, the parental gate answered as an adult would, and the account panel.
    void OpenUserPanel();
    /// The sum the gate shows, worked out from its words.
    int GateSum();
    /// Answers the open gate: types the sum and presses Return.
    void PassTheGate();
    engine::InputField& Input(const char* name);
    /// Types into the form as a player would: click the field, type, Tab onwards.
    void TypeCredentials(const std::string& nick, const std::string& secret);
    bool Shown(const char* name) const;
    /// No line of the game's log or the gateway's holds any of the secrets.
    void ExpectNoSecretInTheLogs(const std::vector<std::string>& secrets);

    std::filesystem::path dataFolder;
    std::unique_ptr<TempFolder> dataFolderOwner;
    std::string password;  // the seed player's
    std::unique_ptr<engine::TestHost> host;
    engine::CurlHttpClient* curl = nullptr;
    engine::LogCapture log;
    engine::LogCapture wholeLog;

private:
    std::unique_ptr<testsupport::SeededGateway> gateway;
    std::string gatewayHost;
};

}  // namespace optionstest
