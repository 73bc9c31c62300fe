#pragma once
// The page that hosts the game, where there is one (the web build's page). Elsewhere no page is
// there: nothing arrives and every call goes nowhere.
#include <functional>
#include <string>

namespace engine {

class HostPage {
public:
    using Handler = std::function<void(const std::string& text)>;

    virtual ~HostPage() = default;

    /// Whether a page hosts the game at all.
    virtual bool IsPresent() const { return false; }
    /// The page's messages under this name go to the handler; those that came before it wait.
    virtual void SetHandler(const std::string& /*name*/, Handler /*handler*/) {}
    /// Calls the page's function with one text argument; false when the page has no such function.
    virtual bool Call(const std::string& /*function*/, const std::string& /*argument*/) { return false; }

    /// Tells the page the program could not start, so it stops waiting for the game. The reason is
    /// a short key the page puts in words for people, such as "no-drawing" (nothing to draw with).
    void ReportStartFailure(const std::string& reason) { Call("startFailed", reason); }
};

}  // namespace engine
