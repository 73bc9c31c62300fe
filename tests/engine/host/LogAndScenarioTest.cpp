/*
 * Checks the log's markup and the scenario scripts. Bold and colour tags are turned into plain
 * text, terminal codes and browser console styles, and a capture is asked for the lines logged
 * while it exists. Scripts are split into words and run against a headless host, step by step,
 * until one fails; the runner then keeps a message with the script's name, the line and the
 * reason.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/host/ScenarioRunner.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/TestHost.h"

using namespace engine;

namespace {

TEST(LogMarkup, TerminalColoursOrPlainText) {
    struct Case {
        const char* logged;
        const char* plain;
        const char* ansi;
    };
    // A tag writes a reset and then all styles still open. In the nested case, closing the colour
    // gives reset plus bold, and closing the bold gives a reset alone. The hex pairs become
    // decimal numbers: A6AE3A is 166;174;58. Text with an unclosed tag still ends in a reset, so
    // its style cannot run into the next line.
    const Case cases[] = {
        {"plain", "plain", "plain"},
        {"<b>Ok</b>", "Ok", "\x1b[0m\x1b[1mOk\x1b[0m"},
        {"<color=#A6AE3A>Ok</color> done", "Ok done", "\x1b[0m\x1b[38;2;166;174;58mOk\x1b[0m done"},
        {"<b><color=#4B88CF>Word</color></b>", "Word",
         "\x1b[0m\x1b[1m\x1b[0m\x1b[1m\x1b[38;2;75;136;207mWord\x1b[0m\x1b[1m\x1b[0m"},
        {"<b>unclosed", "unclosed", "\x1b[0m\x1b[1munclosed\x1b[0m"},
        {"a < b and <i>x</i>", "a < b and <i>x</i>", "a < b and <i>x</i>"},  // unknown tags stay text
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Log::StripMarkup(c.logged), c.plain) << c.logged;
        EXPECT_EQ(Log::ToAnsi(c.logged), c.ansi) << c.logged;
    }
}

TEST(LogMarkup, BrowserConsoleStyles) {
    struct Case {
        const char* logged;
        const char* format;
        std::vector<std::string> styles;
    };
    // Each %c takes the next entry of styles, so their numbers must agree. A console's %c replaces
    // the style before it, so an entry holds everything then in force, and an empty one goes back
    // to the default. An inner colour hides the outer one until it closes. A literal percent sign
    // is doubled, or the console would read it as a directive.
    const Case cases[] = {
        {"100 % plain", "100 %% plain", {}},
        {"<color=#A6AE3A>Ok</color> done", "%cOk%c done", {"color:#A6AE3A", ""}},
        {"<b><color=#4B88CF>Word</color></b>", "%c%cWord%c%c",
         {"font-weight:bold", "font-weight:bold;color:#4B88CF", "font-weight:bold", ""}},
        {"<color=#E34444>a<color=#A6AE3A>b</color>c</color>", "%ca%cb%cc%c",
         {"color:#E34444", "color:#A6AE3A", "color:#E34444", ""}},
        {"a < b <i>x</i>", "a < b <i>x</i>", {}},
    };
    for (const Case& c : cases) {
        const StyledConsoleLine line = Log::ToConsoleStyles(c.logged);
        EXPECT_EQ(line.format, c.format) << c.logged;
        EXPECT_EQ(line.styles, c.styles) << c.logged;
    }
}

TEST(LogMarkup, CaptureSeesLevelsAndPlainTexts) {
    // Has to exist before the messages are logged.
    LogCapture capture;
    Log::Warning("<b>careful</b>");
    Log::Error("broken");
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_EQ(lines[0].Plain(), "careful");
    EXPECT_TRUE(capture.Contains("broken"));
    // Contains compares whole texts; AnyContains also finds a part of one.
    EXPECT_FALSE(capture.Contains("brok"));
    EXPECT_TRUE(capture.AnyContains("brok"));
}

TEST(Scenario, WordsGroupInQuotes) {
    // Two spaces make no empty word, but a pair of quotes does, and \" inside quotes is a plain
    // quote.
    EXPECT_EQ(ScenarioRunner::Tokenize(R"(tap "1 Home"  x "a \"b\"" "")"),
              (std::vector<std::string>{"tap", "1 Home", "x", "a \"b\"", ""}));
}

TEST(Scenario, StepsRunInOrderAndTheFirstFailedExpectationStopsWithItsLine) {
    TestHost host;
    host.world.Loader().AddSceneToBuild("Start", [](Scene&) { GameObject::Create("Marker"); });
    host.world.Loader().LoadScene(0);
    ScenarioRunner runner(host);
    int calls = 0;
    runner.AddCommand("count", [&](const std::vector<std::string>&) {
        ++calls;
        // An empty result lets the script go on to its next step.
        return std::string();
    });
    const bool ok = runner.RunText("# a comment\nframes 1\nexpect-scene Start\nexpect-active Marker\ncount\n"
                                   "wait 0.5\nexpect-scene Elsewhere\ncount\n",
                                   "test");
    EXPECT_FALSE(ok);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(runner.Failure(), "test:7: expect-scene Elsewhere: the active scene is \"Start\", not \"Elsewhere\"");
    // One frame of 1/60 s plus the wait, which ends on a whole frame and may be up to one frame
    // off.
    EXPECT_NEAR(host.world.Clock().Time(), 1.0 / 60 + 0.5, 1.0 / 60);

    ScenarioRunner other(host);
    EXPECT_FALSE(other.RunText("dance\n"));
    // Without a name given to RunText, the message says "script".
    EXPECT_EQ(other.Failure(), "script:1: dance: unknown step \"dance\"");
    EXPECT_FALSE(other.RunText("wait soon\n"));
    EXPECT_NE(other.Failure().find("bad argument"), std::string::npos);
}

}  // namespace
