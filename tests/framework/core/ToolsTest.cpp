/*
 * Checks the small helpers for tracing, validation and Base64 coding, mostly through tables of
 * inputs with their expected results. The trace tests set a fake platform, capture the log and
 * compare the lines written there, because the prefix of a line depends on the platform and the
 * switches are static state shared between tests. The validator and coder tests only call static
 * functions, so they need no set-up, and they pass a missing text as well as an empty one, which
 * the coder must keep apart.
 */
#include <gtest/gtest.h>

#include "core/Coder.h"
#include "core/Trace.h"
#include "core/Validator.h"
#include "engine/log/Log.h"
#include "engine/services/Platform.h"

using namespace Orvane::Tools;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Trace::Verbose is static and outlives a test, so it is put back to false after each one;
// otherwise a later test that expects silence would depend on the order of the run.
class TraceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { Trace::Verbose = false; }
};

TEST_F(TraceTest, WritesOnlyWhenVerboseOrForcedWithPlainMarksOnDevices) {
    engine::ScopedPlatform device(engine::RuntimePlatform::Android);
    struct Case {
        bool verbose, force;
        bool written;
    };
    // Either switch is enough to write: with both false nothing may reach the log, and with one of
    // them true all three levels must.
    for (const Case c : {Case{false, false, false}, Case{false, true, true}, Case{true, false, true}}) {
        // A new capture in each round holds that round's lines only, so the count of three below
        // does not include the round before.
        LogCapture capture;
        Trace::Verbose = c.verbose;
        Trace::Log("hello", c.force);
        Trace::LogWarning("careful", c.force);
        Trace::LogError("broken", c.force);
        if (!c.written) {
            EXPECT_TRUE(capture.Lines().empty());
            continue;
        }
        const auto lines = capture.Lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].text, "⁞⁞⁞ hello");
        EXPECT_EQ(lines[0].level, LogLevel::Info);
        EXPECT_EQ(lines[1].level, LogLevel::Warning);
        EXPECT_EQ(lines[2].text, "⁞⁞⁞ broken");
        EXPECT_EQ(lines[2].level, LogLevel::Error);
    }
}

TEST_F(TraceTest, DevelopmentRunsGetFiveColouredMarks) {
    engine::ScopedPlatform development(engine::RuntimePlatform::Desktop, true);
    LogCapture capture;
    Trace::Log("hi", true);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text,
              "<color=#4B88CF>⁞</color><color=#A6AE3A>⁞</color><color=#FFA300>⁞</color><color=#F46C30>⁞</color>"
              "<color=#E34444>⁞</color> hi");
    // Plain() gives the text without the colour tags, which leaves the five marks.
    EXPECT_EQ(capture.Lines()[0].Plain(), "⁞⁞⁞⁞⁞ hi");
}

TEST(Validator, UuidAcceptsTheWholeTextOnly) {
    const std::string plain = "123e4567-e89b-12d3-A456-426614174000";
    struct Case {
        std::optional<std::string> text;
        bool valid;
    };
    // Each brace is optional by itself, so a lone opening or closing one passes, but a doubled
    // brace or a space at either end fails. The sample mixes a capital A with small letters, so
    // both cases of hex digit are accepted.
    for (const auto& [text, valid] : {
             Case{plain, true},
             Case{"{" + plain + "}", true},
             Case{"{" + plain, true},
             Case{plain + "}", true},
             Case{plain + " ", false},
             Case{" " + plain, false},
             Case{"123e4567-e89b-12d3-a456-42661417400", false},  // 31 digits
             Case{"123e4567-e89b-12d3-a456-42661417400g", false},
             Case{"{{" + plain + "}", false},
             Case{"", false},
             Case{std::nullopt, false},
         }) {
        EXPECT_EQ(Validator::IsUuid(text), valid) << text.value_or("(null)");
    }
}

TEST(Validator, EmailIsFoundAnywhereInLowerCase) {
    struct Case {
        std::optional<std::string> text;
        bool valid;
    };
    // The pattern is searched for, not matched against the whole text, so an address inside a
    // sentence counts. In x@abc the b serves as the joining character between the labels a and c;
    // x@ab fails because nothing is left after the joiner.
    for (const auto& [text, valid] : {
             Case{"eva@example.cz", true},
             Case{"napis mi na eva.novak@skola.example.cz prosim", true},
             Case{"a`{|}~b@x.cz", true},
             Case{"eva@EXAMPLE.CZ", false},
             Case{"EVA@EXAMPLE.CZ", false},
             Case{"eva@", false},
             // Labels are joined by any one character but a line break, and a label ends in a
             // letter or digit.
             Case{"x@abc", true},
             Case{"x@ab", false},
             Case{"x@a-.b", false},
             Case{"x@a-b", true},
             Case{"x@a\nb", false},
             Case{"-@a.b", true},
             Case{"x @a.b", false},
             Case{"@a.b", false},
             Case{"no address here", false},
             Case{"", false},
             Case{std::nullopt, false},
         }) {
        EXPECT_EQ(Validator::IsEmail(text), valid) << text.value_or("(null)");
    }
}

TEST(Coder, EncodesUtf8BytesAsStandardBase64) {
    struct Case {
        std::string text, base64;
    };
    // One byte gives two characters and two pads: f is 01100110, split into 011001 (Z) and 100000
    // (g). The last row is not valid UTF-8 and is still encoded byte by byte.
    for (const auto& [text, base64] : {
             Case{"", ""},
             Case{"f", "Zg=="},
             Case{"fo", "Zm8="},
             Case{"foo", "Zm9v"},
             Case{"Žluťoučký kůň", "xb1sdcWlb3XEjWvDvSBrxa/FiA=="},
             Case{"\xff\xfe?>", "//4/Pg=="},
         }) {
        EXPECT_EQ(Coder::EncodeBase64(text), base64);
    }
    // A missing text stays missing in both directions and does not turn into an empty one.
    EXPECT_EQ(Coder::EncodeBase64(std::nullopt), std::nullopt);
    EXPECT_EQ(Coder::DecodeBase64(std::nullopt), std::nullopt);
}

TEST(Coder, DecodeGivesEveryTextBack) {
    for (const std::string text : {"", "a", "ab", "abc", "{\"levelsAreFinished\":[true]}", "Příliš žluťoučký kůň 🐝"}) {
        EXPECT_EQ(Coder::DecodeBase64(Coder::EncodeBase64(text)), text);
    }
    // The line break inside the text is skipped, so the two groups decode to foo and bar.
    EXPECT_EQ(Coder::DecodeBase64("Zm9v\r\nYmFy"), "foobar");
    // Bytes that are not UTF-8 read as replacement characters, as a text decoder gives them.
    EXPECT_EQ(Coder::DecodeBase64("/w=="), "\xEF\xBF\xBD");
}

TEST(Coder, RejectsTextThatIsNotBase64) {
    // In order: a length that is no multiple of four, missing padding, a character outside the
    // alphabet, a single digit that carries only six bits, padding before the end, and padding at
    // the front.
    for (const std::string bad : {"Zg=", "Zm9", "Zm9v!A==", "Z===", "Zg==Zg==", "=Zg="}) {
        EXPECT_THROW(Coder::DecodeBase64(bad), FormatError) << bad;
    }
}

}  // namespace
