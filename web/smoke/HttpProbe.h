#pragma once
// The smoke page's HTTP check: the page asks the engine's web HTTP client for a POST through the
// exported pd_smoke_post(url, headerName, headerValue, body, timeoutSeconds), which returns an id;
// once the answer is in, window.pdSmokeHttp[id] holds
// {networkError, httpError, status, error, body}.
namespace smoke {

class HttpProbe {
public:
    /// Moves the transfers on and publishes finished answers; once a frame.
    static void Poll();
};

}  // namespace smoke
