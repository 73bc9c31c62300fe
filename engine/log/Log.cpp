/*
 * Sends each logged line to standard error and to the registered sinks, and turns its markup into
 * plain text, terminal escapes or browser styles. The three conversions share ParseMarkup and
 * differ in what they do with a run or a tag. Sinks and the console switch live in one registry
 * behind a mutex; LogCapture registers itself as a sink for its lifetime and keeps its lines
 * behind a mutex of its own.
 */
#include "engine/log/Log.h"

#include <unistd.h>

#include <cstdio>
#include <map>

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool console = true;
};

// Built on first use, so a line logged while other statics are still being set up finds it ready.
Registry& Sinks() {
    static Registry registry;
    return registry;
}

// Walks the markup and hands plain runs and tags to the callbacks; unknown tags stay text.
template <typename OnText, typename OnTag>
void ParseMarkup(std::string_view text, OnText onText, OnTag onTag) {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                // The lengths count the seven characters of color=# plus six or eight more: 13 or
                // 15.
                const bool known = tag == "b" || tag == "/b" || tag == "/color" ||
                                   (tag.starts_with("color=#") && (tag.size() == 13 || tag.size() == 15));
                if (known) {
                    onTag(tag);
                    i = close + 1;
                    continue;
                }
            }
        }
        // The search starts one past i, so a '<' that opens no known tag is passed on as text and
        // the loop still advances: "1 < 2" arrives as "1 " and "< 2".
        const size_t next = text.find('<', i + 1);
        const size_t end = next == std::string_view::npos ? text.size() : next;
        onText(text.substr(i, end - i));
        i = end;
    }
}

}  // namespace

std::string LogLine::Plain() const { return Log::StripMarkup(text); }

std::string Log::StripMarkup(std::string_view text) {
    std::string out;
    ParseMarkup(text, [&](std::string_view run) { out += run; }, [](std::string_view) {});
    return out;
}

std::string Log::ToAnsi(std::string_view text) {
    std::string out;
    std::vector<std::string> colours;  // open colour stack, so a nested close restores the outer one
    bool bold = false;
    auto applyState = [&] {
        // The reset clears bold and colour together, so whatever is still open must be written
        // again after it.
        out += "\x1b[0m";
        if (bold) out += "\x1b[1m";
        if (!colours.empty()) out += colours.back();
    };
    ParseMarkup(
        text, [&](std::string_view run) { out += run; },
        [&](std::string_view tag) {
            if (tag == "b") bold = true;
            else if (tag == "/b") bold = false;
            else if (tag == "/color") { if (!colours.empty()) colours.pop_back(); }
            else {
                // Six digits after color=# are read, so an alpha pair is dropped: FF8000 becomes
                // 255;128;0.
                const unsigned value = std::stoul(std::string(tag.substr(7, 6)), nullptr, 16);
                colours.push_back("\x1b[38;2;" + std::to_string((value >> 16) & 0xFF) + ";" +
                                  std::to_string((value >> 8) & 0xFF) + ";" + std::to_string(value & 0xFF) + "m");
            }
            applyState();
        });
    if (bold || !colours.empty()) out += "\x1b[0m";  // an unclosed tag must not colour what follows
    return out;
}

StyledConsoleLine Log::ToConsoleStyles(std::string_view text) {
    StyledConsoleLine line;
    std::vector<std::string> colours;
    bool bold = false;
    ParseMarkup(
        text,
        [&](std::string_view run) {
            for (const char c : run) line.format += c == '%' ? std::string("%%") : std::string(1, c);
        },
        [&](std::string_view tag) {
            if (tag == "b") bold = true;
            else if (tag == "/b") bold = false;
            else if (tag == "/color") { if (!colours.empty()) colours.pop_back(); }
            else colours.emplace_back(tag.substr(6));
            // A tag adds one %c and one style, which keeps the two in step. A browser's %c
            // replaces the earlier style, so each entry spells out the whole state, and an empty
            // one returns to the default.
            line.format += "%c";
            std::string style = bold ? "font-weight:bold" : "";
            if (!colours.empty()) style += (style.empty() ? "" : ";") + ("color:" + colours.back());
            line.styles.push_back(std::move(style));
        });
    return line;
}

void Log::Write(LogLevel level, std::string_view text) {
    const LogLine line{level, std::string(text)};
    std::vector<Sink> sinks;
    bool console;
    {
        Registry& r = Sinks();
        std::lock_guard lock(r.mutex);
        // Sinks are copied under the lock and called after it is released, so a sink may itself
        // log, or add and remove sinks, without a deadlock on this mutex.
        for (auto& [id, sink] : r.sinks) sinks.push_back(sink);
        console = r.console;
    }
    if (console) {
        // Asked once; the answer holds for the rest of the run.
        static const bool terminal = isatty(fileno(stderr));
        const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warning] " : "";
        const std::string body = terminal ? ToAnsi(text) : StripMarkup(text);
        std::fprintf(stderr, "%s%s\n", prefix, body.c_str());
    }
    for (auto& sink : sinks) sink(line);
}

int Log::AddSink(Sink sink) {
    Registry& r = Sinks();
    std::lock_guard lock(r.mutex);
    r.sinks.emplace(r.nextId, std::move(sink));
    // Ids count up from 1 and are not reused, so removing the same id twice does nothing the
    // second time.
    return r.nextId++;
}

void Log::RemoveSink(int id) {
    Registry& r = Sinks();
    std::lock_guard lock(r.mutex);
    r.sinks.erase(id);
}

void Log::SetConsoleEnabled(bool enabled) {
    Registry& r = Sinks();
    std::lock_guard lock(r.mutex);
    r.console = enabled;
}

// The sink holds this object's address, which is why the destructor has to unregister it and the
// class cannot be copied.
LogCapture::LogCapture()
    : sinkId_(Log::AddSink([this](const LogLine& line) {
          std::lock_guard lock(mutex_);
          lines_.push_back(line);
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    for (const LogLine& line : Lines()) texts.push_back(line.Plain());
    return texts;
}

// The whole plain line must match, unlike in AnyContains; both search a copy, so the lock is not
// held while comparing.
bool LogCapture::Contains(std::string_view plainText) const {
    for (const std::string& t : Texts())
        if (t == plainText) return true;
    return false;
}

bool LogCapture::AnyContains(std::string_view fragment) const {
    for (const std::string& t : Texts())
        if (t.find(fragment) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
