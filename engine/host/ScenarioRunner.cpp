/*
 * Runs scripts of player steps against a Driver, one command per line. RunText splits a line into
 * words, RunLine looks the first one up in commands_ and passes the rest to its function, and the
 * string that comes back is the verdict: empty for success, otherwise the reason for failure. The
 * first failing line ends the script and leaves its place and reason in failure_. Commands that
 * act on the game step frames themselves, while the expect ones look at the state as it is.
 */
#include "engine/host/ScenarioRunner.h"

#include <cstdlib>

#include "engine/core/SceneManager.h"
#include "engine/resources/FileIo.h"
#include "engine/text/Lines.h"

namespace engine {

namespace {

// Shared by all runners, and empty until SetTextReader is called, so it has to be tested before
// use.
ScenarioRunner::TextReader& Reader() {
    static ScenarioRunner::TextReader reader;
    return reader;
}

// stod stops at the first character it cannot use and would read "12px" as 12; comparing the
// length read (2) with the text's (4) rejects it. RunLine turns the exception into a failed step.
double Number(const std::string& text) {
    size_t used = 0;
    const double value = std::stod(text, &used);
    if (used != text.size()) throw std::invalid_argument(text);
    return value;
}

// Gives an empty string when there are enough arguments, so a command can return any other result
// as its error. Extra arguments are accepted.
std::string Need(const std::vector<std::string>& args, size_t count, const char* usage) {
    return args.size() >= count ? std::string() : std::string("usage: ") + usage;
}

void DumpTree(const GameObject& o, int depth, std::string& out) {
    out += std::string(depth * 2, ' ') + (o.ActiveSelf() ? "" : "(inactive) ") + o.name + '\n';
    for (const auto& child : o.transform.ChildrenStorage()) DumpTree(*child, depth + 1, out);
}

}  // namespace

void ScenarioRunner::SetTextReader(TextReader reader) { Reader() = std::move(reader); }

ScenarioRunner::ScenarioRunner(Driver& driver) : driver_(driver) { AddBuiltins(); }

// A later command replaces an earlier one of the same name, built-ins included, since the
// constructor adds those first.
void ScenarioRunner::AddCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

// Splits on spaces and tabs outside quotes. Quotes may sit inside a word: ab"c d"e is the one word
// abc de. A quote left open runs to the end of the line, and its word is kept.
std::vector<std::string> ScenarioRunner::Tokenize(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Inside quotes a backslash takes the next character as it stands, so \" gives a quote
            // and \n the letter n; outside quotes, or as the last character of the line, it is
            // ordinary.
            if (c == '\\' && i + 1 < line.size()) word += line[++i];
            else if (c == '"') quoted = false;
            else word += c;
        } else if (c == '"') {
            // Marking the word as begun here lets "" yield an empty argument, which expect-text
            // needs to check for empty text.
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has no specified content, so it must be emptied before the next
            // word.
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

// Names are case-sensitive: "A" is a key, "a" is not. out is left alone when the name is unknown.
bool ScenarioRunner::ParseKey(const std::string& name, Key& out) {
    static const std::map<std::string, Key> named = {
        {"Space", Key::Space},         {"Return", Key::Return}, {"Enter", Key::Return}, {"Escape", Key::Escape},
        {"Backspace", Key::Backspace}, {"Delete", Key::Delete}, {"Tab", Key::Tab},      {"Left", Key::Left},
        {"Right", Key::Right},         {"Up", Key::Up},         {"Down", Key::Down},    {"Home", Key::Home},
        {"End", Key::End},             {"F11", Key::F11}};
    if (auto it = named.find(name); it != named.end()) {
        out = it->second;
        return true;
    }
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        // Relies on Key listing the letters in one unbroken run: 'C' is Key::A + 2. The digits
        // below need the same.
        out = static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
        return true;
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        out = static_cast<Key>(static_cast<int>(Key::Digit0) + (name[0] - '0'));
        return true;
    }
    return false;
}

// At a height of 1080, y 100 becomes 980. The height is read on each call, so coordinates follow a
// change of size between steps.
Vec2 ScenarioRunner::ScreenFromTopLeft(const std::string& x, const std::string& y) const {
    // Scripts count pixels from the top-left, as screenshots do; the engine counts y from the bottom.
    return {static_cast<float>(Number(x)), static_cast<float>(driver_.GetBackend().ScreenSize().y - Number(y))};
}

// The lambdas hold references to the driver and some to this runner, so both must stay at their
// place in memory while commands can run. Their return type is deduced, so all returns of one
// lambda must be std::string itself, not a bare literal.
void ScenarioRunner::AddBuiltins() {
    auto& d = driver_;
    AddCommand("wait", [&d](const auto& a) {
        if (auto e = Need(a, 1, "wait SECONDS"); !e.empty()) return e;
        d.Advance(Number(a[0]));
        return std::string();
    });
    AddCommand("frames", [&d](const auto& a) {
        if (auto e = Need(a, 1, "frames N"); !e.empty()) return e;
        // A fraction is cut off: 2.9 runs 2 frames, and zero or less runs none.
        d.Step(static_cast<int>(Number(a[0])));
        return std::string();
    });
    AddCommand("tap", [&d](const auto& a) {
        if (auto e = Need(a, 1, "tap OBJECT"); !e.empty()) return e;
        return d.Tap(a[0]) ? std::string() : "no active object named \"" + a[0] + "\"";
    });
    AddCommand("click", [this, &d](const auto& a) {
        if (auto e = Need(a, 2, "click X Y"); !e.empty()) return e;
        d.Click(ScreenFromTopLeft(a[0], a[1]));
        return std::string();
    });
    AddCommand("press", [this, &d](const auto& a) {
        if (auto e = Need(a, 2, "press X Y"); !e.empty()) return e;
        // No release is sent here, so press, move and release can build a drag with other steps in
        // between.
        d.PointerDown(ScreenFromTopLeft(a[0], a[1]));
        d.Step();
        return std::string();
    });
    AddCommand("release", [this, &d](const auto& a) {
        if (auto e = Need(a, 2, "release X Y"); !e.empty()) return e;
        d.PointerUp(ScreenFromTopLeft(a[0], a[1]));
        d.Step();
        return std::string();
    });
    AddCommand("move", [this, &d](const auto& a) {
        if (auto e = Need(a, 2, "move X Y"); !e.empty()) return e;
        d.PointerMove(ScreenFromTopLeft(a[0], a[1]));
        d.Step();
        return std::string();
    });
    AddCommand("drag", [this, &d](const auto& a) {
        if (auto e = Need(a, 4, "drag X1 Y1 X2 Y2 [STEPS]"); !e.empty()) return e;
        d.Drag(ScreenFromTopLeft(a[0], a[1]), ScreenFromTopLeft(a[2], a[3]), a.size() > 4 ? static_cast<int>(Number(a[4])) : 10);
        return std::string();
    });
    AddCommand("click-world", [&d](const auto& a) {
        if (auto e = Need(a, 2, "click-world X Y"); !e.empty()) return e;
        d.ClickWorld({static_cast<float>(Number(a[0])), static_cast<float>(Number(a[1])), 0});
        return std::string();
    });
    AddCommand("wheel", [&d](const auto& a) {
        if (auto e = Need(a, 1, "wheel AMOUNT"); !e.empty()) return e;
        d.Wheel(static_cast<float>(Number(a[0])));
        d.Step();
        return std::string();
    });
    AddCommand("key", [&d](const auto& a) {
        if (auto e = Need(a, 1, "key NAME"); !e.empty()) return e;
        Key key;
        if (!ParseKey(a[0], key)) return "unknown key " + a[0];
        d.KeyPress(key);
        return std::string();
    });
    AddCommand("type", [&d](const auto& a) {
        if (auto e = Need(a, 1, "type TEXT"); !e.empty()) return e;
        d.TypeText(a[0]);
        return std::string();
    });
    // A secret a script must not hold (a password for a QA run) comes from the environment.
    AddCommand("type-env", [&d](const auto& a) {
        if (auto e = Need(a, 1, "type-env NAME"); !e.empty()) return e;
        const char* value = std::getenv(a[0].c_str());
        if (!value) return "the environment has no " + a[0];
        d.TypeText(value);
        return std::string();
    });
    AddCommand("expect-scene", [](const auto& a) {
        if (auto e = Need(a, 1, "expect-scene NAME"); !e.empty()) return e;
        const std::string active = SceneManager::GetActiveScene().name;
        return active == a[0] ? std::string() : "the active scene is \"" + active + "\", not \"" + a[0] + "\"";
    });
    AddCommand("wait-scene", [&d](const auto& a) {
        if (auto e = Need(a, 1, "wait-scene NAME [SECONDS]"); !e.empty()) return e;
        // Game seconds, not real ones: at a step of 1/60 s the default of 15 is about 900 frames,
        // however fast they run.
        const double limit = a.size() > 1 ? Number(a[1]) : 15;
        if (d.RunUntil([&] { return SceneManager::GetActiveScene().name == a[0]; }, limit)) return std::string();
        return "scene \"" + a[0] + "\" did not become active within " + std::to_string(limit) +
               " s; the active scene is \"" + SceneManager::GetActiveScene().name + "\"";
    });
    AddCommand("expect-active", [](const auto& a) {
        if (auto e = Need(a, 1, "expect-active OBJECT"); !e.empty()) return e;
        return GameObject::Find(a[0]) ? std::string() : "no active object named \"" + a[0] + "\"";
    });
    AddCommand("expect-inactive", [](const auto& a) {
        if (auto e = Need(a, 1, "expect-inactive OBJECT"); !e.empty()) return e;
        // An object that does not exist passes too, as Find returns null for it as well.
        return GameObject::Find(a[0]) ? "\"" + a[0] + "\" is active" : std::string();
    });
    AddCommand("wait-active", [&d](const auto& a) {
        if (auto e = Need(a, 1, "wait-active OBJECT [SECONDS]"); !e.empty()) return e;
        const double limit = a.size() > 1 ? Number(a[1]) : 15;
        return d.RunUntil([&] { return GameObject::Find(a[0]) != nullptr; }, limit)
                   ? std::string()
                   : "no active object named \"" + a[0] + "\" appeared";
    });
    AddCommand("expect-text", [](const auto& a) {
        if (auto e = Need(a, 2, "expect-text OBJECT TEXT"); !e.empty()) return e;
        GameObject* o = GameObject::Find(a[0]);
        if (!o) return "no active object named \"" + a[0] + "\"";
        std::string shown;
        if (!Reader() || !Reader()(*o, shown)) return "\"" + a[0] + "\" shows no text";
        return shown == a[1] ? std::string() : "\"" + a[0] + "\" shows \"" + shown + "\", not \"" + a[1] + "\"";
    });
    AddCommand("expect-log", [this](const auto& a) {
        if (auto e = Need(a, 1, "expect-log TEXT"); !e.empty()) return e;
        return log_.AnyContains(a[0]) ? std::string() : "no log line contains \"" + a[0] + "\"";
    });
    AddCommand("dump", [&d](const auto&) {
        std::string out;
        for (const auto& scene : d.GetWorld().Tree().Scenes()) {
            out += "scene " + scene->Name() + '\n';
            for (const auto& root : scene->Roots()) DumpTree(*root, 1, out);
        }
        Log::Info(out);
        return std::string();
    });
    AddCommand("screenshot", [this, &d](const auto& a) {
        if (auto e = Need(a, 1, "screenshot FILE"); !e.empty()) return e;
        if (!screenshot_) return std::string("this back end cannot take screenshots");
        d.Step();  // the picture is of a frame drawn after the steps before
        return screenshot_(a[0]);
    });
    AddCommand("echo", [](const auto& a) {
        std::string text;
        for (const auto& w : a) text += (text.empty() ? "" : " ") + w;
        Log::Info(text);
        return std::string();
    });
}

// Needs at least one word, which RunText ensures by skipping empty lines.
std::string ScenarioRunner::RunLine(const std::vector<std::string>& words) {
    auto it = commands_.find(words[0]);
    if (it == commands_.end()) return "unknown step \"" + words[0] + "\"";
    const std::vector<std::string> args(words.begin() + 1, words.end());
    // Catches any std::exception that escapes a command, whether from Number or from the frames it
    // steps, and reports it as the step's failure.
    try {
        return it->second(args);
    } catch (const std::exception& e) {
        return std::string("bad argument: ") + e.what();
    }
}

bool ScenarioRunner::RunText(const std::string& script, const std::string& sourceName) {
    int number = 0;
    for (const std::string_view text : SplitLines(script)) {
        const std::string line(text);
        // Blank and comment lines count too, so the number matches the script file.
        ++number;
        const std::vector<std::string> words = Tokenize(line);
        // Only a # that starts the first word makes a comment. In "tap Play # go" the last two
        // words become extra arguments, which tap ignores.
        if (words.empty() || words[0].starts_with("#")) continue;
        if (std::string error = RunLine(words); !error.empty()) {
            failure_ = sourceName + ":" + std::to_string(number) + ": " + line + ": " + error;
            Log::Error("Scenario failed at " + failure_);
            return false;
        }
    }
    return true;
}

bool ScenarioRunner::RunFile(const std::string& path) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) {
        failure_ = "cannot read the scenario " + path;
        Log::Error(failure_);
        return false;
    }
    return RunText(std::string(bytes->begin(), bytes->end()), path);
}

}  // namespace engine
