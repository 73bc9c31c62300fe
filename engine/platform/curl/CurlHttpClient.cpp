/*
 * Runs HTTP POSTs through libcurl's multi interface without blocking the caller for the answer.
 * Post checks the headers, sets up a Transfer and files it in transfers_ under its easy handle;
 * Poll moves the transfers along and hands each finished one to Complete, which fills in the
 * request's answer. Transfers advance only while Poll is called again and again; WaitForActivity
 * just waits for something to do. A transfer leaves the multi handle before it is destroyed,
 * whether it completes, is aborted or is cut short by the destructor.
 */
#include "engine/platform/curl/CurlHttpClient.h"

#include <vector>

#include "engine/platform/curl/CurlLibrary.h"

namespace engine {

namespace {

// Rounds to the nearest millisecond: 0.0126 s gives 12.6 + 0.5, cut to 13.
long Milliseconds(double seconds) {
    return seconds > 0 ? static_cast<long>(seconds * 1000.0 + 0.5) : 0;  // 0: no limit
}

// A line break would end the header and begin another, and a NUL would cut the line short when it
// is passed on as a C string.
bool IsCleanHeaderText(const std::string& text) {
    return text.find_first_of("\r\n", 0) == std::string::npos &&
           text.find('\0') == std::string::npos;
}

std::string TrimLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
        line.pop_back();
    }
    return line;
}

}  // namespace

// Owns what libcurl points into while a transfer runs: the request body, the header list, the
// error buffer and itself as callback data. It is held by unique_ptr so that its address stays put
// when ownership moves. The request is held weakly, so a transfer does not keep it alive.
struct CurlHttpClient::Transfer {
    const CurlLibrary& curl;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string received;
    std::size_t maxReceived = 0;
    bool tooLarge = false;
    std::string statusLine;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::weak_ptr<HttpRequest> request;

    explicit Transfer(const CurlLibrary& library) : curl(library), easy(library.easy_init()) {}
    ~Transfer() {
        curl.slist_free_all(headers);
        curl.easy_cleanup(easy);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        // The limit is tested before appending: with 100 allowed and 90 received, a chunk of 20 is
        // refused whole, while one of 10 still fits. A limit of 0 means none.
        if (transfer.maxReceived > 0 && transfer.received.size() + size * count > transfer.maxReceived) {
            transfer.tooLarge = true;
            return 0;  // ends the transfer
        }
        transfer.received.append(data, size * count);
        return size * count;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        // libcurl passes one header line per call without a terminating NUL, so the length must be
        // given.
        std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            // The last status line wins (after "100 Continue" there is another).
            static_cast<Transfer*>(self)->statusLine = TrimLineEnd(std::string(line));
        }
        return size * count;
    }
};

CurlHttpClient::CurlHttpClient() = default;

CurlHttpClient::~CurlHttpClient() {
    for (auto& [easy, transfer] : transfers_) {
        if (auto request = transfer->request.lock()) {
            request->Finish(HttpAnswer::NetworkFailure("HTTP client closed"));
        }
        curl_->multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
    }
    transfers_.clear();
    if (multi_) curl_->multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<HttpRequest> CurlHttpClient::Post(HttpPost post) {
    auto request = std::make_shared<HttpRequest>();
    // Failures at the start also come back as a request, already finished, so callers have one
    // path for errors.
    auto fail = [&](std::string error) {
        request->Finish(HttpAnswer::NetworkFailure(std::move(error)));
        return request;
    };
    if (!curl_) {
        std::string error;
        curl_ = CurlLibrary::Get(error);
        if (!curl_) return fail("HTTP is not available: " + error);
    }
    if (!multi_) multi_ = curl_->multi_init();
    auto transfer = std::make_unique<Transfer>(*curl_);
    if (!multi_ || !transfer->easy) {
        return fail("cannot start an HTTP transfer");
    }
    for (const auto& [name, value] : post.headers) {
        if (name.empty() || !IsCleanHeaderText(name) || !IsCleanHeaderText(value)) {
            return fail("invalid HTTP header \"" + name + "\"");
        }
    }
    // Only the caller's headers: no form content type for a raw body, and no "Expect:
    // 100-continue" round trip for a larger one. A caller's own header comes later and wins.
    std::vector<std::string> lines = {"Content-Type:", "Expect:"};
    for (const auto& [name, value] : post.headers) {
        lines.push_back(name + ": " + value);
    }
    for (const std::string& line : lines) {
        curl_slist* grown = curl_->slist_append(transfer->headers, line.c_str());
        // On failure libcurl returns null and leaves the old list alone; transfer->headers still
        // holds it, so the destructor can free it.
        if (!grown) {
            return fail("cannot start an HTTP transfer");
        }
        transfer->headers = grown;
    }
    transfer->maxReceived = post.maxAnswerBytes;
    transfer->body = std::move(post.body);
    transfer->request = request;

    CURL* easy = transfer->easy;
    curl_->easy_setopt(easy, CURLOPT_URL, post.url.c_str());
    curl_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(easy, CURLOPT_POST, 1L);
    // libcurl keeps this pointer instead of copying, so the body must already sit in the Transfer;
    // the explicit size lets it contain NUL bytes.
    curl_->easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
    curl_->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
    curl_->easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_->easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_->easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_->easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_->easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(post.connectTimeoutSeconds));
    curl_->easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(post.totalTimeoutSeconds));
    curl_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);

    if (curl_->multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        return fail("cannot start an HTTP transfer");
    }
    request->SetAbort([this, easy] { Abort(easy); });
    transfers_.emplace(easy, std::move(transfer));
    return request;
}

void CurlHttpClient::Abort(void* easy) {
    auto found = transfers_.find(easy);
    if (found == transfers_.end()) {
        return;
    }
    // The easy handle must leave the multi handle first, since erasing the entry destroys the
    // Transfer and cleans the handle up. The request is not finished here.
    curl_->multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
    transfers_.erase(found);
}

void CurlHttpClient::Poll() {
    if (transfers_.empty()) {
        return;
    }
    int running = 0;
    curl_->multi_perform(static_cast<CURLM*>(multi_), &running);
    int queued = 0;
    while (CURLMsg* message = curl_->multi_info_read(static_cast<CURLM*>(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // Copied out now because the message is no longer valid once the handle is removed.
        CURL* easy = message->easy_handle;
        CURLcode code = message->data.result;
        auto found = transfers_.find(easy);
        if (found == transfers_.end()) {
            continue;
        }
        // Taken out of the map before Complete, so an Abort that Finish leads to finds nothing to
        // remove.
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        transfers_.erase(found);
        curl_->multi_remove_handle(static_cast<CURLM*>(multi_), easy);
        Complete(*transfer, code);
    }
}

void CurlHttpClient::Complete(Transfer& transfer, int curlCode) {
    std::shared_ptr<HttpRequest> request = transfer.request.lock();
    if (!request) {
        return;
    }
    HttpAnswer answer;
    curl_->easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &answer.statusCode);
    // Tested first because the refused chunk also makes libcurl report a write error, which would
    // hide the real reason.
    if (transfer.tooLarge) {
        answer.networkError = true;
        answer.error = "the answer is larger than " + std::to_string(transfer.maxReceived) + " bytes";
    } else if (curlCode != CURLE_OK) {
        answer.networkError = true;
        answer.error = transfer.errorBuffer[0] ? std::string(transfer.errorBuffer)
                                               : curl_->easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (answer.statusCode >= 400) {
        answer.httpError = true;
        answer.error = transfer.statusLine.empty()
                           ? "HTTP error " + std::to_string(answer.statusCode)
                           : transfer.statusLine;
    }
    // The body goes along with errors too, so a 404's page or the part received before a failure
    // can be read.
    answer.body = std::move(transfer.received);
    request->Finish(std::move(answer));
}

void CurlHttpClient::WaitForActivity(std::chrono::milliseconds limit) {
    // With no transfers it returns at once instead of sleeping; multi_ may still be null then.
    if (transfers_.empty()) {
        return;
    }
    curl_->multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, static_cast<int>(limit.count()),
                    nullptr);
}

}  // namespace engine
