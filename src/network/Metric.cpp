/*
 * Starts the counter operations of the metric service. Each method prepares the rules for its
 * event channel and passes them to Run with a lambda that builds the request; the result arrives
 * later as an event, not as a return value.
 */
#include "network/Metric.h"

#include "network/RankingRecords.h"
#include "network/RestAPI.h"
#include "network/events/RankingEvents.h"

namespace Orvane::Network {

using namespace Events;

void Metric::GetCounter(const OptionalText& key, const OptionalText& token) {
    auto rules = StatusRules<Metric_GetCounterEvent, Metric_GetCounter>("Metric.GetCounter");
    // Replaces the handler StatusRules installed, so the status has to be copied here again along
    // with the results.
    rules.onOk = [](const Metric_GetCounter::ResponseData& data, const std::string&,
                    Metric_GetCounterEvent::Response& response) {
        response.status = data.status;
        response.key = data.key;
        response.count = data.count;
    };
    Run([=] { return Metric_GetCounter::Request(key, token); }, std::move(rules));
}

void Metric::IncrementCounter(const OptionalText& key, int32_t increment, const OptionalText& token) {
    // Made at the call, from the ticket of this moment; never logged.
    const int32_t signature = CounterSignature(RestAPI::SessionTicket, RestAPI::Settings.counterSignatureKey, increment);
    // The signature is captured as a finished number, so a later change of SessionTicket cannot
    // alter this request.
    Run([=] { return Metric_IncrementCounter::Request(key, increment, signature, token); },
        StatusRules<Metric_IncrementCounterEvent, Metric_IncrementCounter>("Metric.IncrementCounter"));
}

}  // namespace Orvane::Network
