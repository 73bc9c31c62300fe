#pragma once
// Plays a plain-text script of player steps on a driver and checks expectations; the first failed
// expectation stops the run with a message naming its line. The game can add its own commands.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Driver.h"
#include "engine/log/Log.h"

namespace engine {

class ScenarioRunner {
public:
    explicit ScenarioRunner(Driver& driver);

    /// A command gets its arguments and returns an error text, empty on success.
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    void AddCommand(const std::string& name, Command command);

    /// Writes the current frame to a PNG; installed by the program (needs a back end that reads pixels).
    void SetScreenshotWriter(std::function<std::string(const std::string& path)> writer) { screenshot_ = std::move(writer); }
    /// Reads the text shown by a named object; installed by the UI module.
    using TextReader = std::function<bool(const GameObject&, std::string&)>;
    static void SetTextReader(TextReader reader);

    bool RunFile(const std::string& path);
    bool RunText(const std::string& script, const std::string& sourceName = "script");
    const std::string& Failure() const { return failure_; }

    /// Splits a line into words; double quotes group words, backslash escapes inside them.
    static std::vector<std::string> Tokenize(const std::string& line);
    static bool ParseKey(const std::string& name, Key& out);

private:
    std::string RunLine(const std::vector<std::string>& words);
    void AddBuiltins();
    Vec2 ScreenFromTopLeft(const std::string& x, const std::string& y) const;

    Driver& driver_;
    std::map<std::string, Command> commands_;
    std::function<std::string(const std::string&)> screenshot_;
    std::string failure_;
    LogCapture log_;
};

}  // namespace engine
