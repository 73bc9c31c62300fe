/*
 * Runs an HTTP server on its own thread and answers each POST from one shared reply, recording the
 * request first. The mutex guards the reply, the request list and the stop flag, which the test
 * and the handler threads share. Requests returns a copy, so a test can read it without holding
 * the lock.
 */
#include "ScriptedServer.h"

#include <chrono>

namespace nettest {

ScriptedServer::ScriptedServer() {
    http.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex);
        // Recorded before the reply is looked at, so a request whose answer is held back is
        // counted too.
        requests.push_back({request.path, request.get_header_value("Content-Type"), request.body, request.headers.size()});
        const Reply now = reply;
        if (now.holdBack) {
            // Bounded, so a forgotten test cannot keep the server for ever.
            released.wait_for(lock, std::chrono::seconds(20), [this] { return stopping; });
            return;
        }
        response.status = now.status;
        response.set_content(now.body, "application/json");
    });
    // One request per connection: a kept-alive connection holds the last bytes of an answer back.
    http.set_keep_alive_max_count(1);
    // Binding before the thread starts means the port is known when the constructor returns.
    port = http.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::yield();
}

ScriptedServer::~ScriptedServer() {
    {
        std::lock_guard lock(mutex);
        // Set under the lock, so a held-back handler cannot miss the wake-up; join needs that
        // handler to finish.
        stopping = true;
    }
    released.notify_all();
    http.stop();
    thread.join();
}

void ScriptedServer::Answer(Reply given) {
    std::lock_guard lock(mutex);
    // The reply stays in force for later requests until the next call replaces it.
    reply = std::move(given);
}

void ScriptedServer::AnswerData(const std::string& dataJson, int status) { Answer({status, EnvelopeWith(dataJson)}); }

std::vector<Received> ScriptedServer::Requests() {
    std::lock_guard lock(mutex);
    return requests;
}

size_t ScriptedServer::RequestCount() {
    std::lock_guard lock(mutex);
    return requests.size();
}

std::string EnvelopeWith(const std::string& dataJson) {
    return R"({"version":3,"headers":[],"bodies":[{"data":[)" + dataJson + "]}]}";
}

}  // namespace nettest
