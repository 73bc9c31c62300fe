#pragma once
// The console: information, warning and error lines. Lines may carry <color=#RRGGBB>…</color> and
// <b>…</b>; a terminal shows them as colours, a browser's console as styles, anything else gets
// the plain text.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// A line for a browser's console: a format whose %c marks each change of style, the styles (CSS)
/// in order, and every other '%' doubled.
struct StyledConsoleLine {
    std::string format;
    std::vector<std::string> styles;
};

struct LogLine {
    LogLevel level;
    std::string text;  // as logged, markup included
    std::string Plain() const;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    using Sink = std::function<void(const LogLine&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Whether lines also go to standard error (on by default; tests may turn it off).
    static void SetConsoleEnabled(bool enabled);

    static std::string StripMarkup(std::string_view text);
    static std::string ToAnsi(std::string_view text);
    static StyledConsoleLine ToConsoleStyles(std::string_view text);
};

/// Collects every line logged while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    /// Plain texts of all lines, in order.
    std::vector<std::string> Texts() const;
    bool Contains(std::string_view plainText) const;
    /// True when some line's plain text contains the fragment.
    bool AnyContains(std::string_view fragment) const;
    void Clear();

private:
    int sinkId_;
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
