#pragma once
// The bridge to the web page that hosts the game: the contest form.
#include <functional>
#include <string>

namespace Orvane::Core {

class IntegrativeContainer {
public:
    /// The web build passes the request to its page; every other build has no form and reports
    /// it closed, not shown, before returning.
    void ShowContestForm(int score);
    /// The page reports the form closed; value is a boolean text.
    void ContestFormClosed(const std::string& value);

    /// How the web build reaches its page (installed by the page bridge).
    static void SetPageContestFormRequest(std::function<void(int)> request);

private:
    void ContestFormClosedEvent(bool value);
};

}  // namespace Orvane::Core
