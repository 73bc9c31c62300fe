/*
 * Turns each log line into one browser console call. RouteLogToBrowserConsole adds a sink that
 * splits the line into a format and its styles and joins the styles into one string, because EM_JS
 * arguments are plain numbers and pointers; the script splits them again and picks the console
 * method by level.
 */
#include "engine/platform/web/WebConsole.h"

#include <emscripten.h>

#include <string>

#include "engine/log/Log.h"

namespace engine {

namespace {

// level: 0 info, 1 warning, 2 error; styles are separated by line feeds.
EM_JS(void, PdConsoleWrite, (int level, const char* format, const char* styles, int styleCount), {
    var args = [UTF8ToString(format)];
    if (styleCount > 0) args = args.concat(UTF8ToString(styles).split("\n"));
    var method = level == 2 ? console.error : level == 1 ? console.warn : console.info;
    method.apply(console, args);
});

int LevelNumber(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return 2;
        case LogLevel::Warning: return 1;
        case LogLevel::Info: break;
    }
    return 0;
}

}  // namespace

void RouteLogToBrowserConsole() {
    Log::SetConsoleEnabled(false);
    Log::AddSink([](const LogLine& line) {
        const StyledConsoleLine styled = Log::ToConsoleStyles(line.text);
        std::string styles;
        // Styles "a" and "b" travel as "a\nb", with no feed at the end that would split into an
        // extra, empty style.
        for (size_t i = 0; i < styled.styles.size(); ++i) styles += (i ? "\n" : "") + styled.styles[i];
        PdConsoleWrite(LevelNumber(line.level), styled.format.c_str(), styles.c_str(),
                       static_cast<int>(styled.styles.size()));
    });
}

}  // namespace engine
