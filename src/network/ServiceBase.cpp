/*
 * Supplies the parts of an operation that need no template: the check that networking is on, the
 * HTTP request and the log line for unreadable answers. Run calls the check first, then Exchange
 * builds the request and posts it.
 */
#include "network/ServiceBase.h"

#include "core/Tamble.h"
#include "core/Trace.h"
#include "network/RestAPI.h"

namespace Orvane::Network {

bool ServiceBase::NetworkServicesEnabled() const {
    const Core::ApplicationConfig* config = Core::Tamble::Config();
    // A missing configuration counts as disabled.
    if (config && config->networkServises == RestAPI::NetworkServices::Enabled) return true;
    Tools::Trace::LogWarning("Network services are disabled!");
    return false;
}

engine::HttpPost ServiceBase::Request(const std::string& jsonRequest) const {
    // The address is built anew for each request, so a change of server or host takes effect from
    // the next one.
    std::string url = RestAPI::URL();
    const std::string placeholder = "{0}";
    // Only the first placeholder is replaced.
    if (const size_t at = url.find(placeholder); at != std::string::npos) url.replace(at, placeholder.size(), Service());
    engine::HttpPost post;
    post.url = std::move(url);
    post.body = jsonRequest;
    post.headers = {{"Content-Type", "application/json"}};
    post.connectTimeoutSeconds = RestAPI::Settings.connectTimeoutSeconds;
    post.totalTimeoutSeconds = RestAPI::Settings.totalTimeoutSeconds;
    post.maxAnswerBytes = kMaxAnswerBytes;
    return post;
}

void ServiceBase::LogUnreadable(const std::string& operation, const std::string& reason) {
    // The answer itself is not logged: it may carry a token.
    engine::Log::Error(operation + ": the gateway's answer could not be read (" + reason + "); no event is raised");
}

}  // namespace Orvane::Network
