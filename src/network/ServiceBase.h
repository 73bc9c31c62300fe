#pragma once
// The base of the gateway services: the service's address, the HTTP request of one operation and
// the task that runs it. Every operation posts one envelope, turns the exchange into an event
// status by one decision table, applies its changes to the client state and raises exactly one
// event on its channel.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/log/Log.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Services.h"
#include "network/events/EventChannel.h"

namespace Orvane::Network {

using Events::EventStatus;

/// An answer whose fields cannot be taken as they are (a boolean text, a Base64 text, a date):
/// the operation ends without an event.
class UnreadableAnswer : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What sets one operation apart from the others.
template <class Channel, class Record>
struct OperationRules {
    using Response = typename Channel::Response;
    using Data = typename Record::ResponseData;

    /// "Service.operation", for the log.
    std::string name;
    std::string networkErrorStatus = "Network error";
    /// The event's status text when the answer is an error answer; nothing otherwise.
    std::function<std::optional<std::string>(const Data&)> errorStatus;
    /// Fills the event of a good answer (status and results) and applies its state changes; may
    /// throw UnreadableAnswer. Gets the whole answer text too.
    std::function<void(const Data&, const std::string& body, Response&)> onOk;
    /// State changes for every other outcome (network error, HTTP error, error answer).
    std::function<void(EventStatus)> onFailure = {};
};

/// The error test most operations share: the answer's status is "ERROR".
template <class Data>
std::optional<std::string> StatusIsError(const Data& data) {
    if (data.status == "ERROR") return data.status;
    return std::nullopt;
}

/// Rules of an operation whose error test is StatusIsError and whose good answer hands on its
/// status; callers add their results to onOk.
template <class Channel, class Record>
OperationRules<Channel, Record> StatusRules(std::string name) {
    OperationRules<Channel, Record> rules;
    rules.name = std::move(name);
    rules.errorStatus = [](const typename Record::ResponseData& data) { return StatusIsError(data); };
    rules.onOk = [](const typename Record::ResponseData& data, const std::string&, auto& response) {
        response.status = data.status;
    };
    return rules;
}

class ServiceBase : public engine::Behaviour {
public:
    /// The largest answer taken, as large as the largest request the gateway takes.
    static constexpr size_t kMaxAnswerBytes = size_t{8} << 20;

protected:
    /// The service's name in the gateway address.
    virtual std::string Service() const { return storedService; }
    bool NetworkServicesEnabled() const;
    /// The unsent HTTP request of one operation: a POST of the JSON text to the service's address.
    engine::HttpPost Request(const std::string& jsonRequest) const;

    /// Runs one operation unless network services are off; returns at once.
    template <class Channel, class Record>
    void Run(std::function<std::string()> buildRequest, OperationRules<Channel, Record> rules) {
        if (!NetworkServicesEnabled()) return;
        StartCoroutine(Exchange(std::move(buildRequest), std::move(rules)));
    }

private:
    template <class Channel, class Record>
    engine::Task Exchange(std::function<std::string()> buildRequest, OperationRules<Channel, Record> rules);

    static void LogUnreadable(const std::string& operation, const std::string& reason);

    std::string storedService;  // never set: every service names itself
};

template <class Channel, class Record>
engine::Task ServiceBase::Exchange(std::function<std::string()> buildRequest, OperationRules<Channel, Record> rules) {
    // Held until the task ends, however it ends; dropping it releases the request.
    std::shared_ptr<engine::HttpRequest> request = engine::Services::Http().Post(Request(buildRequest()));
    co_await request;

    const engine::HttpAnswer& answer = request->Answer();
    typename Channel::Response response;
    if (answer.networkError) {
        response.eventStatus = EventStatus::NetworkError;
        response.status = rules.networkErrorStatus;
    } else if (answer.httpError) {
        response.eventStatus = EventStatus::HttpError;
        response.status = "Http error";
    } else {
        const auto envelope = Record::Response(answer.body);
        const auto* data = envelope ? Record::FirstData(*envelope) : nullptr;
        if (!data) {
            LogUnreadable(rules.name, envelope ? "it holds no data record" : "it is not a JSON envelope");
            co_return;
        }
        if (std::optional<std::string> errorText = rules.errorStatus(*data)) {
            response.eventStatus = EventStatus::Error;
            response.status = std::move(errorText);
        } else {
            response.eventStatus = EventStatus::Ok;
            try {
                rules.onOk(*data, answer.body, response);
            } catch (const std::exception& unreadable) {
                LogUnreadable(rules.name, unreadable.what());
                co_return;
            }
        }
    }
    if (response.eventStatus != EventStatus::Ok && rules.onFailure) rules.onFailure(response.eventStatus);
    if (answer.networkError || answer.httpError) response.error = answer.error;
    response.code = answer.statusCode;
    Channel::InvokeEvent(static_cast<typename Channel::Type>(0), response);
}

}  // namespace Orvane::Network
