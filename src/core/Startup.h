#pragma once
// Frame pacing set once when the core starts.
namespace Orvane::Core {

class Startup {
public:
    /// Timed sequences rely on a time scale of 1.
    Startup();
};

}  // namespace Orvane::Core
