/*
 * Checks the desktop services: how options are read from a command line, what installing the set
 * provides, and how library symbols are looked up at run time. The install test looks into the
 * process's own memory map to see that the HTTP library is loaded by the first request and not
 * before. Installing changes process-wide state, so that test puts it back at its end.
 */
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/desktop/DesktopServices.h"
#include "engine/platform/desktop/LibrarySymbols.h"
#include "engine/services/Platform.h"
#include "engine/services/Services.h"
#include "support/TempFolder.h"

namespace {

using engine::DesktopServicesOptions;
using ::testing::HasSubstr;

// Linux lists mapped files in /proc/self/maps by their real path. The slash ties the match to the
// start of a file name, while the open end lets a longer versioned name match, such as
// libcurl.so.4.8.0 for "libcurl.so.4".
bool LibraryLoaded(const std::string& file) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("/" + file) != std::string::npos) return true;  // the file behind the soname
    return false;
}

TEST(DesktopServicesOptions, PicksItsOptionsOutOfTheCommandLine) {
    struct Case {
        std::vector<std::string> arguments;
        std::filesystem::path dataDir;
        bool development;
        std::string error;
    };
    // A relative folder is expected to come back absolute, based on the current directory.
    std::filesystem::path here = std::filesystem::current_path();
    // Arguments that belong to others, such as --scenario, are passed over without an error. A
    // missing value and an empty one give the same message and leave the folder empty.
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

    // libcurl and libsecret, and all they bring, load when first used, not at start.
    EXPECT_FALSE(LibraryLoaded("libcurl.so.4"));
    // These two checks need a process in which nothing has loaded either library earlier.
    EXPECT_FALSE(LibraryLoaded("libsecret-1.so.0"));

    // A real client: a refused connection is a network error, not the "none" client's answer.
    auto request = engine::Services::Http().Post({.url = "http://127.0.0.1:1/", .body = "{}"});
    // At most 500 rounds of up to 10 ms, so about 5 s before the test gives up on the request.
    for (int frame = 0; frame < 500 && !request->IsDone(); ++frame) {
        engine::Services::PollAll();
        engine::Services::Http().WaitForActivity(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_NE(request->Error(), engine::NoHttpClient::Message);
    EXPECT_TRUE(LibraryLoaded("libcurl.so.4"));

    // Services and the development flag are shared by the whole process; later tests must not find
    // this set or its temporary folder.
    engine::Services::Reset();
    engine::Platform::SetDevelopmentRun(false);
}

TEST(LibrarySymbols, SaysWhatIsMissing) {
    engine::LibrarySymbols missing("libpd-no-such-library.so.0");
    void (*function)() = nullptr;
    missing.Find("anything", function);
    EXPECT_EQ(function, nullptr);
    EXPECT_THAT(missing.Error(), HasSubstr("libpd-no-such-library.so.0"));

    engine::LibrarySymbols maths("libm.so.6");
    // The pointer's type must match the C function, as the compiler cannot check a symbol found by
    // name.
    double (*cosine)(double) = nullptr;
    maths.Find("cos", cosine);
    // Stops the test before a call through a null pointer.
    ASSERT_EQ(maths.Error(), "");
    EXPECT_DOUBLE_EQ(cosine(0), 1);
    // The library is open this time, so the error names the function instead of the library.
    maths.Find("pd_no_such_function", function);
    EXPECT_EQ(function, nullptr);
    EXPECT_THAT(maths.Error(), HasSubstr("pd_no_such_function"));
}

}  // namespace
