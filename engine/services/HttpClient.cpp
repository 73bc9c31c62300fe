/*
 * Ends a request once: the first Finish stores the answer and drops the abort hook, and later
 * calls change nothing.
 */
#include "engine/services/HttpClient.h"

namespace engine {

HttpRequest::~HttpRequest() {
    if (abort_) {
        abort_();
    }
}

void HttpRequest::Cancel() {
    if (done_) {
        return;
    }
    // Taken out before the call, so a nested Cancel cannot run it twice.
    if (auto abort = std::exchange(abort_, nullptr)) {
        abort();
    }
    Finish(HttpAnswer::NetworkFailure("cancelled"));
}

void HttpRequest::Finish(HttpAnswer answer) {
    if (done_) {
        return;
    }
    abort_ = nullptr;
    answer_ = std::move(answer);
    done_ = true;
}

std::shared_ptr<HttpRequest> NoHttpClient::Post(HttpPost) {
    auto request = std::make_shared<HttpRequest>();
    request->Finish(HttpAnswer::NetworkFailure(Message));
    return request;
}

}  // namespace engine
