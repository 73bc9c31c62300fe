#pragma once
// A running core on the headless host with the real curl client, so the gateway client talks
// real HTTP to servers on 127.0.0.1. Frames are stepped while waiting for the socket, bounded in
// wall time; game time stays the engine's.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/ApplicationConfig.h"
#include "engine/log/Log.h"
#include "engine/platform/curl/CurlHttpClient.h"
#include "engine/platform/headless/TestHost.h"
#include "support/TempFolder.h"

namespace nettest {

inline const char* const kAppUuid = "33cc19e3-87c9-4a3e-887f-c2de03d333db";

class NetworkFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The configuration the core starts with: network on, the test server at `host`.
    std::shared_ptr<Orvane::Core::ApplicationConfig> Config(const std::string& host);
    /// Builds "0 Opening" with the core and an empty "1 Home", and starts them.
    void StartCore(std::shared_ptr<Orvane::Core::ApplicationConfig> config);
    /// Steps frames until done() holds; false after the wall-time limit.
    bool Pump(const std::function<bool()>& done, double wallSeconds = 10);
    /// Steps until every HTTP transfer has ended and the tasks have resumed.
    bool Settle();

    std::filesystem::path dataFolder;
    std::unique_ptr<TempFolder> dataFolderOwner;
    engine::CurlHttpClient* curl = nullptr;
    std::unique_ptr<engine::TestHost> host;
    engine::LogCapture log;
    /// Every line of the test, never cleared.
    engine::LogCapture wholeLog;
};

/// A port on 127.0.0.1 that nothing listens on.
int ClosedPort();

/// The game's services on a fresh data folder and the real curl client; hands out the folder, its
/// owner and the client.
void UseFreshDataAndCurl(std::unique_ptr<TempFolder>& owner, std::filesystem::path& folder,
                         engine::CurlHttpClient*& curl);

}  // namespace nettest
