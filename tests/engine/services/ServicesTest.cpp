/*
 * Checks the process-wide services and the platform override. Services can be used before anything
 * is installed: requests are finished with an error at once, and the data service refuses writes.
 * Reset returns to that state.
 */
#include <gtest/gtest.h>

#include "engine/services/Platform.h"
#include "engine/services/Services.h"
#include "support/TempFolder.h"

namespace {

using engine::Services;

TEST(Services, UntilInstalledEveryServiceFailsClearly) {
    // The services are shared by all tests in the process, so an earlier test may have left its
    // own installed.
    Services::Reset();
    auto request = Services::Http().Post({.url = "http://127.0.0.1:1/", .body = "{}"});
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsNetworkError());

    auto secret = Services::Secrets().Read("UserSwitchToken");
    ASSERT_TRUE(secret->IsDone());
    EXPECT_EQ(secret->Status(), engine::SecretStatus::Error);

    EXPECT_EQ(Services::Data().WriteTextAtomic("x.json", "{}").error, "no persistent data folder");
    Services::PollAll();
}

TEST(Services, PreferencesFollowTheDataFolderAndAreSavedOnReset) {
    TempFolder temp;
    Services::SetData(std::make_unique<engine::PersistentData>(temp.Path()));
    Services::Prefs().Set("language", "cs");
    // Reset has to save the preferences while their data folder is still there; after it, Prefs no
    // longer shows them.
    Services::Reset();

    engine::PersistentData data(temp.Path());
    EXPECT_EQ(engine::Preferences(data).Get("language"), "cs");
    EXPECT_FALSE(Services::Prefs().Has("language"));
}

TEST(Platform, TestsCanRunAsAnotherPlatform) {
    EXPECT_EQ(engine::Platform::Current(), engine::RuntimePlatform::Desktop);
    {
        engine::ScopedPlatform android(engine::RuntimePlatform::Android, true);
        EXPECT_TRUE(engine::Platform::IsMobile());
        EXPECT_TRUE(engine::Platform::IsDevelopmentRun());
        {
            // Overrides nest: the end of each scope restores the platform and development flag
            // from before it. Without the second argument the flag is false, even inside a
            // development run.
            engine::ScopedPlatform web(engine::RuntimePlatform::Web);
            EXPECT_TRUE(engine::Platform::IsWeb());
            EXPECT_FALSE(engine::Platform::IsDevelopmentRun());
        }
        EXPECT_TRUE(engine::Platform::IsMobile());
    }
    EXPECT_EQ(engine::Platform::Current(), engine::Platform::Compiled());
    EXPECT_FALSE(engine::Platform::IsDevelopmentRun());
}

}  // namespace
