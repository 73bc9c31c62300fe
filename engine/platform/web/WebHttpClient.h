#pragma once
// HTTP POST on the browser's fetch. The browser runs the transfers; Poll (once a frame) collects
// the finished ones.
#include <memory>
#include <vector>

#include "engine/services/HttpClient.h"

namespace engine {

class WebHttpClient final : public HttpClient {
public:
    ~WebHttpClient() override;
    std::shared_ptr<HttpRequest> Post(HttpPost post) override;
    void Poll() override;

private:
    struct Transfer {
        int id;
        std::weak_ptr<HttpRequest> request;
    };
    std::vector<Transfer> transfers_;
};

}  // namespace engine
