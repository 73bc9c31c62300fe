/*
 * Runs each POST as a browser fetch whose state sits in a script-side table under an integer id,
 * while the C++ side keeps that id and a weak reference to the request. Post creates the entry,
 * adds the headers, sends it and ties the request's abort to the entry's release. Promise
 * callbacks fill in the entry between frames; Poll sees its done flag, copies the result into C++
 * memory and finishes the request. The copy has to come before the release, which deletes the
 * entry.
 */
#include "engine/platform/web/WebHttpClient.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

namespace engine {

namespace {

// Transfers live in Module.pdFetches by id until released; a released transfer is aborted.
EM_JS(int, PdFetchCreate, (), {
    var fetches = Module.pdFetches || (Module.pdFetches = {next: 1, live: {}});
    var id = fetches.next++;
    fetches.live[id] = {done: false, status: 0, statusText: "", error: "", body: new Uint8Array(0),
                        headers: new Headers(), controller: new AbortController(), timer: 0, timedOut: false};
    return id;
});

EM_JS(int, PdFetchAddHeader, (int id, const char* name, const char* value), {
    try {
        // Headers.append throws on a malformed name or value, such as a name with a space; the 0
        // returned then lets Post fail the request before anything is sent.
        Module.pdFetches.live[id].headers.append(UTF8ToString(name), UTF8ToString(value));
        return 1;
    } catch (error) {
        return 0;
    }
});

EM_JS(void, PdFetchSend, (int id, const char* url, const char* body, int bodyLength, int timeoutMs, double maxBytes), {
    var entry = Module.pdFetches.live[id];
    var finish = function (error) {
        // The first outcome wins: a release marks the entry done, so the rejection its abort
        // causes later changes no error text here.
        if (entry.done) return;
        clearTimeout(entry.timer);
        entry.done = true;
        entry.error = error;
    };
    entry.timer = setTimeout(function () {
        // An abort rejects with a general message; this flag lets the rejection handler report
        // "timed out" instead.
        entry.timedOut = true;
        entry.controller.abort();
    }, timeoutMs);
    var request;
    try {
        // slice copies the body out of the C++ heap, so the caller's buffer may be freed as soon
        // as this function returns.
        request = fetch(UTF8ToString(url), {method: "POST", headers: entry.headers, body: HEAPU8.slice(body, body + bodyLength),
                                            signal: entry.controller.signal, cache: "no-store", redirect: "follow"});
    } catch (error) {
        finish(String(error && error.message || error) || "request failed");
        return;
    }
    // The body is read piece by piece, so an answer past maxBytes is refused before it is all held.
    var tooLarge = function () {
        entry.tooLarge = true;
        entry.controller.abort();
        throw new Error("too large");
    };
    var readAll = function (response) {
        var declared = Number(response.headers.get("Content-Length") || 0);
        // A missing Content-Length counts as 0 and leaves the check to the running total below. A
        // maxBytes of 0 or less means no limit.
        if (maxBytes > 0 && declared > maxBytes) tooLarge();
        if (!response.body || !response.body.getReader) return response.arrayBuffer();
        var reader = response.body.getReader();
        var parts = [];
        var total = 0;
        var next = function () {
            return reader.read().then(function (piece) {
                if (piece.done) {
                    var all = new Uint8Array(total);
                    var at = 0;
                    parts.forEach(function (part) { all.set(part, at); at += part.length; });
                    return all.buffer;
                }
                total += piece.value.length;
                // Tested before the piece is kept: with a limit of 100, pieces of 60 and 50 bytes
                // make 110, and the throw rejects the whole promise chain.
                if (maxBytes > 0 && total > maxBytes) tooLarge();
                parts.push(piece.value);
                return next();
            });
        };
        return next();
    };
    request.then(function (response) {
        entry.status = response.status;
        entry.statusText = response.statusText;
        return readAll(response);
    }).then(function (buffer) {
        entry.body = new Uint8Array(buffer);
        finish("");
    }, function (error) {
        // The headers may have brought a 200 before the body failed, so the status is cleared
        // again.
        entry.status = 0;
        finish(entry.tooLarge ? "the answer is larger than " + maxBytes + " bytes"
               : entry.timedOut ? "timed out" : String(error && error.message || error) || "request failed");
    });
});

EM_JS(int, PdFetchDone, (int id), {
    var entry = Module.pdFetches.live[id];
    return entry && entry.done ? 1 : 0;
});

EM_JS(int, PdFetchStatus, (int id), { return Module.pdFetches.live[id].status; });

// which: 0 the error text, 1 the status text.
EM_JS(int, PdFetchTextLength, (int id, int which), {
    var entry = Module.pdFetches.live[id];
    return lengthBytesUTF8(which == 0 ? entry.error : entry.statusText);
});

EM_JS(void, PdFetchCopyText, (int id, int which, char* out, int size), {
    var entry = Module.pdFetches.live[id];
    stringToUTF8(which == 0 ? entry.error : entry.statusText, out, size);
});

EM_JS(int, PdFetchBodyLength, (int id), { return Module.pdFetches.live[id].body.length; });

EM_JS(void, PdFetchCopyBody, (int id, char* out), { HEAPU8.set(Module.pdFetches.live[id].body, out); });

// Ignores an id that is already gone, so Poll, an abort and the destructor can release the same
// transfer in any order.
EM_JS(void, PdFetchRelease, (int id), {
    var fetches = Module.pdFetches;
    var entry = fetches && fetches.live[id];
    if (!entry) return;
    delete fetches.live[id];
    if (!entry.done) {
        clearTimeout(entry.timer);
        // The promise callbacks still hold the entry after its deletion from the table; done tells
        // them that its outcome is settled.
        entry.done = true;
        entry.controller.abort();
    }
});

std::string Text(int id, int which) {
    const int length = PdFetchTextLength(id, which);
    // The extra byte takes the terminating zero that stringToUTF8 writes: "abc" has length 3,
    // needs a buffer of 4, and is cut back to 3.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    PdFetchCopyText(id, which, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

HttpAnswer Collect(int id) {
    std::string error = Text(id, 0);
    // An empty error text stands for success, which is why the script falls back to "request
    // failed" when it has no message.
    if (!error.empty()) return HttpAnswer::NetworkFailure(std::move(error));
    HttpAnswer answer;
    answer.statusCode = PdFetchStatus(id);
    answer.body.resize(static_cast<size_t>(PdFetchBodyLength(id)));
    if (!answer.body.empty()) PdFetchCopyBody(id, answer.body.data());
    // An HTTP error keeps its body as well. A 404 with the status text "Not Found" reads "HTTP
    // error 404 Not Found"; without a status text the number stands alone.
    if (answer.statusCode >= 400) {
        answer.httpError = true;
        const std::string statusText = Text(id, 1);
        answer.error = "HTTP error " + std::to_string(answer.statusCode) + (statusText.empty() ? "" : " " + statusText);
    }
    return answer;
}

}  // namespace

// Stops what is still running without finishing the requests. An abort called later holds only the
// id, not this client, and finds nothing to release.
WebHttpClient::~WebHttpClient() {
    for (const Transfer& transfer : transfers_) PdFetchRelease(transfer.id);
}

std::shared_ptr<HttpRequest> WebHttpClient::Post(HttpPost post) {
    auto request = std::make_shared<HttpRequest>();
    const int id = PdFetchCreate();
    for (const auto& [name, value] : post.headers) {
        if (!PdFetchAddHeader(id, name.c_str(), value.c_str())) {
            PdFetchRelease(id);
            request->Finish(HttpAnswer::NetworkFailure("invalid header \"" + name + "\""));
            return request;
        }
    }
    // fetch has one limit for the whole exchange.
    const double seconds = std::max(post.totalTimeoutSeconds, 0.001);
    // The timeout goes over in milliseconds: 2.5 seconds becomes 2500, and zero or a negative
    // value becomes 1.
    PdFetchSend(id, post.url.c_str(), post.body.data(), static_cast<int>(post.body.size()), static_cast<int>(seconds * 1000),
                static_cast<double>(post.maxAnswerBytes));
    request->SetAbort([id] { PdFetchRelease(id); });
    // The weak reference leaves the caller as owner, so Poll can notice a dropped request.
    transfers_.push_back({id, request});
    return request;
}

void WebHttpClient::Poll() {
    std::erase_if(transfers_, [](const Transfer& transfer) {
        std::shared_ptr<HttpRequest> request = transfer.request.lock();
        // Dropped or cancelled: its abort has released the transfer already.
        if (!request || request->IsDone()) return true;
        if (!PdFetchDone(transfer.id)) return false;
        HttpAnswer answer = Collect(transfer.id);
        PdFetchRelease(transfer.id);
        request->Finish(std::move(answer));
        return true;
    });
}

}  // namespace engine
