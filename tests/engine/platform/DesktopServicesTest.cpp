#include <gtest/gtest.h>

#include "engine/platform/desktop/DesktopServices.h"
#include "engine/services/Platform.h"
#include "engine/services/Services.h"
#include "support/TempFolder.h"

namespace {

using engine::DesktopServicesOptions;

TEST(DesktopServicesOptions, PicksItsOptionsOutOfTheCommandLine) {
    struct Case {
        std::vector<std::string> arguments;
        std::filesystem::path dataDir;
        bool development;
        std::string error;
    };
    std::filesystem::path here = std::filesystem::current_path();
    for (const Case& c : {
             Case{{}, {}, false, ""},
             Case{{"--scenario", "x", "--data-dir", "/tmp/pd"}, "/tmp/pd", false, ""},
             Case{{"--data-dir=/tmp/pd", "--development"}, "/tmp/pd", true, ""},
             Case{{"--data-dir", "saves"}, here / "saves", false, ""},
             Case{{"--data-dir"}, {}, false, "--data-dir needs a folder"},
             Case{{"--data-dir="}, {}, false, "--data-dir needs a folder"},
         }) {
        std::string error;
        DesktopServicesOptions options = DesktopServicesOptions::FromArguments(c.arguments, &error);
        EXPECT_EQ(options.dataDir, c.dataDir);
        EXPECT_EQ(options.developmentRun, c.development);
        EXPECT_EQ(error, c.error);
    }
}

TEST(DesktopServices, InstallsTheDesktopSet) {
    TempFolder temp;
    engine::DesktopServices::Install({.dataDir = temp.Path(), .developmentRun = true});
    EXPECT_EQ(engine::Services::Data().Folder(), temp.Path());
    EXPECT_TRUE(engine::Platform::IsDevelopmentRun());
    EXPECT_TRUE(engine::Services::Data().WriteTextAtomic("pixelArt_gamedata.json", "{}"));

    // A real client: a refused connection is a network error, not the "none" client's answer.
    auto request = engine::Services::Http().Post({.url = "http://127.0.0.1:1/", .body = "{}"});
    for (int frame = 0; frame < 500 && !request->IsDone(); ++frame) {
        engine::Services::PollAll();
        engine::Services::Http().WaitForActivity(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_NE(request->Error(), engine::NoHttpClient::Message);

    engine::Services::Reset();
    engine::Platform::SetDevelopmentRun(false);
}

}  // namespace
