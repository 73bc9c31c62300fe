#pragma once
// HTTP over libcurl's multi interface: transfers advance only in Poll, which never blocks.
// TLS peers are always verified; only http and https addresses are fetched; redirects are not
// followed. libcurl itself is opened on the first request.
#include <memory>
#include <unordered_map>

#include "engine/services/HttpClient.h"

namespace engine {

struct CurlLibrary;

class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpRequest> Post(HttpPost post) override;
    void Poll() override;

    /// Transfers still running.
    size_t ActiveCount() const { return transfers_.size(); }
    void WaitForActivity(std::chrono::milliseconds limit) override;

private:
    struct Transfer;
    void Abort(void* easy);
    void Complete(Transfer& transfer, int curlCode);

    const CurlLibrary* curl_ = nullptr;  // set by the first request
    void* multi_ = nullptr;
    std::unordered_map<void*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
