/*
 * Parses the command line through two tables: one maps each valued option to a setter that checks
 * and stores its text, the other maps each flag to a bool. The setters write straight into the
 * AppOptions being built, so untouched fields keep their defaults. The first bad argument ends
 * parsing with an error; checks across options wait until all arguments are read, so their order
 * does not matter.
 */
#include "CommandLine.h"

#include <functional>
#include <limits>
#include <map>

namespace {

// Accepts only text that std::stoll consumes to its end: "12px" stops after 2 of 4 characters and
// fails. Text without a number and values beyond long long throw, which also becomes false.
bool ToInt(const std::string& text, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

}  // namespace

const char* UsageText() {
    return "Usage: pixel-detective [options]\n"
           "  --width N --height N     window size (default 1280 x 720)\n"
           "  --fullscreen             start in full screen (F11 toggles)\n"
           "  --data-dir DIR           where progress and settings are saved\n"
           "  --assets DIR             the game's assets folder\n"
           "  --platform NAME          run the code of the desktop, web or android build\n"
           "  --development            development run (editor branches, coloured traces)\n"
           "  --headless               no window and no sound\n"
           "  --frames N               stop after N frames\n"
           "  --screenshot FILE        write the last frame as PNG\n"
           "  --script FILE            play a scenario script; exits 1 at the first failed step\n"
           "  --level FILE.png         open the colouring scene on this image (progress untouched)\n"
           "      --pixel-color #RRGGBB --background-color #RRGGBB --buckets N\n"
           "  --harness                the developer harness instead of the game: every gateway\n"
           "                           operation against the test gateway, fades, safe frame, input kit\n"
           "      --seed FILE          the gateway seed its test player comes from\n"
           "                           (default: tools/gateway/seed.json of the source tree)\n"
           "      --gateway URL        the gateway to test (default: the configuration's test gateway,\n"
           "                           the one tools/play.sh starts)\n";
}

std::optional<AppOptions> ParseCommandLine(int argc, char** argv, std::string& error) {
    AppOptions o;
    using Setter = std::function<bool(const std::string&)>;
    // The field's own type sets the upper limit. For an int, 3000000000 fits long long but is
    // refused instead of being cut down by the cast; negative numbers are refused for every
    // integer field.
    auto integer = [](auto& field) {
        return Setter([&field](const std::string& v) {
            long long n;
            using Field = std::remove_reference_t<decltype(field)>;
            if (!ToInt(v, n) || n < 0 || n > std::numeric_limits<Field>::max()) return false;
            field = static_cast<Field>(n);
            return true;
        });
    };
    auto text = [](std::string& field) { return Setter([&field](const std::string& v) { field = v; return true; }); };
    // The setters refer to o, so neither table may outlive this call.
    const std::map<std::string, Setter> valued = {
        {"--width", integer(o.width)},         {"--height", integer(o.height)},
        {"--data-dir", text(o.dataDir)},       {"--assets", text(o.assetsDir)},
        {"--platform", Setter([&o](const std::string& v) {
             // Stored before it is checked; a refused value discards all of o anyway.
             o.platform = v;
             return v == "desktop" || v == "web" || v == "android";
         })},
        {"--frames", integer(o.frames)},       {"--screenshot", text(o.screenshot)},
        {"--script", text(o.script)},          {"--level", text(o.level)},
        {"--pixel-color", text(o.pixelColor)}, {"--background-color", text(o.backgroundColor)},
        {"--buckets", integer(o.buckets)},      {"--seed", text(o.seed)},
        {"--gateway", text(o.gateway)}};
    const std::map<std::string, bool*> flags = {{"--fullscreen", &o.fullscreen},
                                                {"--headless", &o.headless},
                                                {"--development", &o.development},
                                                {"--harness", &o.harness},
                                                {"--help", &o.help}};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (auto f = flags.find(arg); f != flags.end()) {
            *f->second = true;
            continue;
        }
        auto v = valued.find(arg);
        if (v == valued.end()) {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like, so "--script --headless"
        // names a file "--headless". After ++i, argv[i] is that value, which the message quotes.
        if (!v->second(argv[++i])) {
            error = "bad value for " + arg + ": " + argv[i];
            return std::nullopt;
        }
    }
    if (o.harness && !o.level.empty()) {
        error = "--harness and --level do not go together";
        return std::nullopt;
    }
    // Checked on the final values, headless or not; the integer setter lets 0 to 63 through to
    // here.
    if (o.width < 64 || o.height < 64) {
        error = "the window must be at least 64 x 64";
        return std::nullopt;
    }
    return o;
}
