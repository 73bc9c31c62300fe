/*
 * Passes a contest-form request to the hosting page and turns the form's closing into a
 * ContestFormClosed event. In a web build with a page request installed, the score goes out and
 * the event waits for the page's message to reach ContestFormClosed. Otherwise ShowContestForm
 * raises the event itself, with shown false, before it returns.
 */
#include "core/IntegrativeContainer.h"

#include "core/BooleanText.h"
#include "core/IntegrativeContainerEvent.h"
#include "core/PlayerApp.h"
#include "core/Trace.h"

namespace Orvane::Core {

namespace {
// An empty function here means that no page was connected, which ShowContestForm tests before
// calling it.
std::function<void(int)>& PageRequest() {
    static std::function<void(int)> request;
    return request;
}
}  // namespace

void IntegrativeContainer::SetPageContestFormRequest(std::function<void(int)> request) {
    PageRequest() = std::move(request);
}

void IntegrativeContainer::ShowContestForm(int score) {
    if (PlayerApp::WebGLPlatform() && PageRequest()) {
        PageRequest()(score);
        return;
    }
    // No page to show the form: the game must not wait for a close that never comes.
    Tools::Trace::Log("ShowContestForm( " + std::to_string(score) + " )");
    ContestFormClosedEvent(false);
}

void IntegrativeContainer::ContestFormClosed(const std::string& value) {
    const auto shown = ParseBooleanText(value);
    // Text that does not parse as a boolean raises no event.
    if (!shown) return;
    Tools::Trace::Log(std::string("ContestFormClosed( ") + BooleanName(*shown) + " )");
    ContestFormClosedEvent(*shown);
}

void IntegrativeContainer::ContestFormClosedEvent(bool value) {
    Events::IntegrativeContainerEvent::Response response;
    response.status = Events::IntegrativeContainerEvent::Status::Ok;
    response.shown = value;
    Events::IntegrativeContainerEvent::InvokeEvent(Events::IntegrativeContainerEvent::Type::ContestFormClosed,
                                                   response);
}

}  // namespace Orvane::Core
