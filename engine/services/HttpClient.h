#pragma once
// Asynchronous HTTP POST. A request returns at once; the client's Poll (once a frame) moves the
// transfers on, and the request reports its answer when done. Dropping the last reference to a
// request, or Cancel, aborts its transfer.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

struct HttpPost {
    std::string url = {};
    std::string body = {};  // sent unchanged, UTF-8
    std::vector<std::pair<std::string, std::string>> headers = {};
    double connectTimeoutSeconds = 10;
    double totalTimeoutSeconds = 30;
    /// An answer body past this many bytes is refused as it arrives (a network error); 0: any size.
    std::size_t maxAnswerBytes = 0;
};

struct HttpAnswer {
    /// No answer arrived: connection refused, name not resolved, time-out, transfer failed.
    bool networkError = false;
    /// An answer with status 400 or more.
    bool httpError = false;
    long statusCode = 0;
    std::string error;  // empty when the exchange succeeded
    std::string body;

    static HttpAnswer NetworkFailure(std::string error) {
        HttpAnswer answer;
        answer.networkError = true;
        answer.error = std::move(error);
        return answer;
    }
};

class HttpRequest : public AsyncOperation {
public:
    HttpRequest() = default;
    ~HttpRequest() override;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool IsDone() const override { return done_; }
    const HttpAnswer& Answer() const { return answer_; }
    bool IsNetworkError() const { return answer_.networkError; }
    bool IsHttpError() const { return answer_.httpError; }
    long StatusCode() const { return answer_.statusCode; }
    const std::string& Error() const { return answer_.error; }
    const std::string& Body() const { return answer_.body; }

    /// Stops the transfer; the request finishes as a network error "cancelled".
    void Cancel();

    // For client implementations.
    void Finish(HttpAnswer answer);
    void SetAbort(std::function<void()> abort) { abort_ = std::move(abort); }

private:
    bool done_ = false;
    HttpAnswer answer_;
    std::function<void()> abort_;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual std::shared_ptr<HttpRequest> Post(HttpPost post) = 0;
    /// Advances every transfer without blocking; called once a frame.
    virtual void Poll() = 0;
    /// Blocks until a transfer has something to do or `limit` has passed. Never on the frame
    /// loop: for tools and tests that step frames against a real server.
    virtual void WaitForActivity(std::chrono::milliseconds /*limit*/) {}
};

/// For a program without a network: every request fails at once as a network error.
class NoHttpClient final : public HttpClient {
public:
    static constexpr const char* Message = "no HTTP client on this platform";
    std::shared_ptr<HttpRequest> Post(HttpPost post) override;
    void Poll() override {}
};

}  // namespace engine
