/*
 * Looks up the service, parses the posted envelope and runs its bodies in order, collecting one
 * answer per body. A body that fails gets a failure answer and the loop goes on, so later bodies
 * are still served. The audit outcome grows alongside, one entry per body.
 */
#include "Router.h"

#include "Envelope.h"

namespace gateway {

namespace {
using nlohmann::ordered_json;

// The failure comes in by value, so adding the message leaves the operation's own template
// unchanged for the next request.
ordered_json Failure(ordered_json failure, std::string_view message) {
  failure["message"] = message;
  return failure;
}

std::string Outcome(const ordered_json& answer) {
  const auto status = answer.find("status");
  // A status that is missing or not a text shows as "?"; an ERROR status with code "7" gives
  // "ERROR 7".
  std::string line = status != answer.end() && status->is_string() ? status->get<std::string>() : "?";
  for (const char* detail : {"tokenStatus", "code", "message"}) {
    const auto found = answer.find(detail);
    if (found != answer.end() && found->is_string()) line += " " + found->get<std::string>();
  }
  return line;
}

void Append(std::string& outcome, std::string_view entry) {
  if (!outcome.empty()) outcome += "; ";
  outcome += entry;
}
}  // namespace

RouterAnswer Refusal(int httpStatus, std::string_view message) {
  return {httpStatus, WriteEnvelope({Failure({{"status", "ERROR"}}, message)}), std::string(message)};
}

RouterAnswer Router::Handle(std::string_view serviceName, std::string_view body, std::string_view peer) const {
  const auto service = services.find(serviceName);
  if (service == services.end()) return Refusal(404, "unknown service");
  std::vector<RequestBody> requests;
  try {
    requests = ParseEnvelope(body);
  } catch (const EnvelopeError& error) {
    return Refusal(400, std::string(service->first) + ": " + error.what());
  }

  RouterAnswer answer;
  std::vector<ordered_json> answers;
  for (const RequestBody& request : requests) {
    const auto operation = service->second.find(request.targetURI);
    if (operation == service->second.end()) {
      answers.push_back(Failure({{"status", "ERROR"}}, "unknown operation"));
      Append(answer.outcome, service->first + ": unknown operation");
      continue;
    }
    const std::string name = service->first + "." + operation->first;
    try {
      answers.push_back(operation->second.handle(RequestData(request.data, peer)));
    } catch (const RequestError& error) {
      // RequestError is itself a std::exception, so it must be caught first to pass its message on
      // to the client.
      answers.push_back(Failure(operation->second.failure, error.what()));
    } catch (const std::exception& error) {
      answers.push_back(Failure(operation->second.failure, "internal error"));
      // One internal error marks the whole HTTP answer, even when other bodies succeeded. The
      // exception's text goes to the audit outcome only; the client reads just "internal error".
      answer.httpStatus = 500;
      Append(answer.outcome, name + " failed: " + error.what());
      continue;
    }
    Append(answer.outcome, name + " " + Outcome(answers.back()));
  }
  answer.body = WriteEnvelope(answers);
  return answer;
}

}  // namespace gateway
