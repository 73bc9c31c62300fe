/*
 * Lets the page's JavaScript send POST requests through the engine's client and read the answers.
 * The exported function starts a request and files it under a new id; Poll, called once a frame,
 * advances the client and publishes each finished request under that id, then forgets it. Both
 * work on the same static Probe.
 */
#include "HttpProbe.h"

#include <emscripten.h>

#include <map>
#include <memory>
#include <string>

#include "engine/platform/web/WebHttpClient.h"

namespace smoke {

namespace {

// The strings are copied into JavaScript during the call, so the C++ pointers need to live only
// that long.
EM_JS(void, PublishAnswer, (int id, int networkError, int httpError, int status, const char* error,
                            const char* body, int bodyLength), {
    window.pdSmokeHttp = window.pdSmokeHttp || {};
    window.pdSmokeHttp[id] = {networkError: !!networkError, httpError: !!httpError, status: status,
                              error: UTF8ToString(error), body: UTF8ToString(body, bodyLength)};
});

struct Probe {
    engine::WebHttpClient client;
    std::map<int, std::shared_ptr<engine::HttpRequest>> pending;
    int nextId = 1;
};

// Built on first use, by whichever of Poll or pd_smoke_post comes first.
Probe& State() {
    static Probe probe;
    return probe;
}

}  // namespace

void HttpProbe::Poll() {
    Probe& probe = State();
    probe.client.Poll();
    for (auto it = probe.pending.begin(); it != probe.pending.end();) {
        const engine::HttpRequest& request = *it->second;
        if (!request.IsDone()) {
            ++it;
            continue;
        }
        // Publish before the erase, which may free the request that these pointers lead into.
        PublishAnswer(it->first, request.IsNetworkError(), request.IsHttpError(), static_cast<int>(request.StatusCode()),
                      request.Error().c_str(), request.Body().c_str(), static_cast<int>(request.Body().size()));
        it = probe.pending.erase(it);
    }
}

}  // namespace smoke

extern "C" EMSCRIPTEN_KEEPALIVE int pd_smoke_post(const char* url, const char* headerName, const char* headerValue,
                                                  const char* body, double timeoutSeconds) {
    smoke::Probe& probe = smoke::State();
    engine::HttpPost post;
    post.url = url;
    post.body = body;
    // An empty header name means no extra header.
    if (*headerName) post.headers.emplace_back(headerName, headerValue);
    post.totalTimeoutSeconds = timeoutSeconds;
    const int id = probe.nextId++;
    probe.pending.emplace(id, probe.client.Post(std::move(post)));
    return id;
}
