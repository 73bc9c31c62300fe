#pragma once
// The framework's log: written only when verbose or forced, each line marked so framework lines
// stand out from the game's own.
#include <string>
#include <string_view>

namespace Orvane::Tools {

class Trace {
public:
    /// Off until the core copies it from its configuration.
    static inline bool Verbose = false;

    static void Log(std::string_view info, bool force = false);
    static void LogWarning(std::string_view info, bool force = false);
    static void LogError(std::string_view info, bool force = false);

    /// The marked line: coloured marks for a development run's console, plain marks elsewhere.
    static std::string ColorIt(std::string_view text);
};

}  // namespace Orvane::Tools
