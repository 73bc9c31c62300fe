/*
 * Sends real requests through the curl client to a small server on the loopback address and checks
 * how each one ends. Transfers move on in Poll, so the tests run a loop of Poll and
 * WaitForActivity, as a game's frame loop would, until a condition holds. The server runs in its
 * own thread and shares a mutex-guarded flag and counter with the test, which lets a test hold an
 * answer back and know that a request has arrived. Refusal, timeout, cancelling, dropping and
 * closing the client are all covered.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/platform/curl/CurlHttpClient.h"

namespace {

using namespace std::chrono_literals;
using engine::CurlHttpClient;
using engine::HttpPost;
using engine::HttpRequest;

/// A scripted server on 127.0.0.1. "/slow" holds its answer until the test lets it go (or a
/// bound passes, so a failing test cannot hang the server).
class ScriptedServer {
public:
    // The handlers are registered before the thread starts to listen. The port is bound here and
    // not in the thread, so Url is valid as soon as the constructor returns.
    ScriptedServer() {
        // Answers body, content type and X-Extra joined by bars; a header that was not sent leaves
        // its place empty.
        server_.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.body + "|" + request.get_header_value("Content-Type") +
                                     "|" + request.get_header_value("X-Extra"),
                                 "text/plain");
        });
        server_.Post("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("nothing here", "text/plain");
        });
        server_.Post("/broken", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("{\"error\":1}", "application/json");
        });
        // Counts the arrival, then sleeps until released. The wait gives up the mutex, so the test
        // can read the count and release the answer meanwhile. Once released_ is set it stays set,
        // and later calls are answered at once.
        server_.Post("/slow", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            ++slowArrived_;
            changed_.notify_all();
            changed_.wait_for(lock, 10s, [this] { return released_; });
            response.set_content("late", "text/plain");
        });
        // The system picks a free port, so servers of tests running side by side do not collide.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The socket already listens; wait only so that stop() cannot come before the loop.
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }
    // The order matters. A held handler is let go first, or the server could wait up to 10 s for
    // it; stop then ends the listening loop, and only after that can join return. A std::thread
    // destroyed without the join would end the program.
    ~ScriptedServer() {
        ReleaseSlow();
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void ReleaseSlow() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // Locked because the server's threads raise the counter.
    int SlowArrived() {
        std::lock_guard lock(mutex_);
        return slowArrived_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
    int slowArrived_ = 0;
};

/// A port on 127.0.0.1 that nothing listens on: bound for a moment to learn a free number.
int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port asked for is 0 and the system chooses one, which getsockname then reads
    // back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The port is held in network byte order.
    return ntohs(address.sin_port);
}

class HttpClientTest : public testing::Test {
protected:
    /// Polls as a frame loop would, waiting for network activity between frames; returns the
    /// number of frames it took, or -1 when the bound was reached.
    int PollUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        // Counts from 1, so a success is always above 0 and callers can test for that alone. With
        // waits of up to 10 ms, 2000 frames make a bound of about 20 s.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            client.Poll();
            if (done()) {
                return frame;
            }
            // Returns early when the network stirs, so quick answers do not cost the full 10 ms.
            client.WaitForActivity(10ms);
        }
        return -1;
    }
    int PollUntilDone(const std::shared_ptr<HttpRequest>& request) {
        return PollUntil([&] { return request->IsDone(); });
    }

    // Declared before the client, so the client is destroyed first and ends its transfers while
    // the server still stands.
    ScriptedServer server;
    CurlHttpClient client;
};

TEST_F(HttpClientTest, PostsTheBodyAndHeadersAndReadsTheAnswer) {
    auto request = client.Post({.url = server.Url("/echo"),
                                .body = R"({"name":"Čáp"})",
                                .headers = {{"Content-Type", "application/json"}, {"X-Extra", "1"}}});
    // Post only starts the request; the answer is taken in by Poll.
    EXPECT_FALSE(request->IsDone());
    ASSERT_GT(PollUntilDone(request), 0);
    EXPECT_FALSE(request->IsNetworkError());
    EXPECT_FALSE(request->IsHttpError());
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Error(), "");
    // The letters outside ASCII must come back byte for byte.
    EXPECT_EQ(request->Body(), R"({"name":"Čáp"}|application/json|1)");
    // A finished request leaves the active ones even while the caller still holds it.
    EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(HttpClientTest, StatusOf400OrMoreIsAnHttpError) {
    struct Case {
        const char* path;
        long code;
        const char* error;
        const char* body;
    };
    // An HTTP error keeps the answer's body and reports the status line as its text.
    for (const Case& c : {Case{"/missing", 404, "HTTP/1.1 404 Not Found", "nothing here"},
                          Case{"/broken", 500, "HTTP/1.1 500 Internal Server Error", "{\"error\":1}"}}) {
        auto request = client.Post({.url = server.Url(c.path), .body = "{}"});
        ASSERT_GT(PollUntilDone(request), 0) << c.path;
        EXPECT_FALSE(request->IsNetworkError()) << c.path;
        EXPECT_TRUE(request->IsHttpError()) << c.path;
        EXPECT_EQ(request->StatusCode(), c.code);
        EXPECT_EQ(request->Error(), c.error);
        EXPECT_EQ(request->Body(), c.body);
    }
}

TEST_F(HttpClientTest, NoAnswerIsANetworkError) {
    std::string refused = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x";
    // Three ways to get no answer: nobody listens, a scheme that is not HTTP, and an address whose
    // bracket is never closed. All must end alike, with status 0 and an empty body.
    for (const std::string& url : {refused, std::string("file:///etc/hostname"),
                                   std::string("http://[::1")}) {
        auto request = client.Post({.url = url, .body = "{}"});
        ASSERT_GT(PollUntilDone(request), 0) << url;
        EXPECT_TRUE(request->IsNetworkError()) << url;
        EXPECT_FALSE(request->IsHttpError()) << url;
        EXPECT_EQ(request->StatusCode(), 0) << url;
        EXPECT_FALSE(request->Error().empty()) << url;
        EXPECT_EQ(request->Body(), "") << url;
    }
}

TEST_F(HttpClientTest, ASlowAnswerTimesOutWhileOtherRequestsGoOn) {
    // The client gives up after 0.3 s, long before the server's own 10 s bound.
    auto slow = client.Post({.url = server.Url("/slow"), .body = "{}", .totalTimeoutSeconds = 0.3});
    auto quick = client.Post({.url = server.Url("/echo"), .body = "q"});

    // The frame loop keeps running while the slow answer is outstanding.
    ASSERT_GT(PollUntilDone(quick), 0);
    // Both header places are empty: none was asked for, and the form content type that libcurl
    // adds to a POST by default was not sent.
    EXPECT_EQ(quick->Body(), "q||");
    EXPECT_FALSE(slow->IsDone());

    int frames = PollUntilDone(slow);
    // More than one frame shows that Poll did not block until the timeout.
    ASSERT_GT(frames, 1);
    EXPECT_TRUE(slow->IsNetworkError());
    EXPECT_NE(slow->Error().find("timed out"), std::string::npos) << slow->Error();
    // The request did arrive, so it was the answer that timed out and not the connection.
    EXPECT_EQ(server.SlowArrived(), 1);
}

TEST_F(HttpClientTest, DroppingOrCancellingARequestAbortsItsTransfer) {
    auto dropped = client.Post({.url = server.Url("/slow"), .body = "{}"});
    // Waits until the server holds the request, so the drop meets a transfer in progress and not
    // one still to be sent.
    ASSERT_GT(PollUntil([&] { return server.SlowArrived() == 1; }), 0);
    ASSERT_EQ(client.ActiveCount(), 1u);
    // The client must not keep the request alive: letting go of this pointer ends the transfer at
    // once, without a Poll.
    dropped.reset();
    EXPECT_EQ(client.ActiveCount(), 0u);

    auto cancelled = client.Post({.url = server.Url("/slow"), .body = "{}"});
    // The counter is not reset, so the second arrival makes it 2.
    ASSERT_GT(PollUntil([&] { return server.SlowArrived() == 2; }), 0);
    // Finishes the request at once as well, but the object stays readable because the test still
    // holds it.
    cancelled->Cancel();
    ASSERT_TRUE(cancelled->IsDone());
    EXPECT_TRUE(cancelled->IsNetworkError());
    EXPECT_EQ(cancelled->Error(), "cancelled");
    EXPECT_EQ(client.ActiveCount(), 0u);

    server.ReleaseSlow();
    client.Poll();  // nothing left that could call back into a dropped request
    EXPECT_EQ(cancelled->Error(), "cancelled");
}

TEST_F(HttpClientTest, HeadersThatCouldSmuggleLinesAreRefused) {
    auto request = client.Post({.url = server.Url("/echo"),
                                .body = "{}",
                                .headers = {{"X-Extra", "1\r\nX-Injected: 2"}}});
    // A line break in the value would start a header of its own, so the request is already
    // finished with an error when Post returns. The message names the header and leaves out its
    // value.
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(request->Error(), "invalid HTTP header \"X-Extra\"");
}

TEST(HttpClientLifetime, ClosingTheClientFinishesItsRequests) {
    ScriptedServer server;
    std::shared_ptr<HttpRequest> request;
    {
        CurlHttpClient client;
        request = client.Post({.url = server.Url("/slow"), .body = "{}"});
        // Gives the transfer a first turn, so the client closes with a request under way.
        client.Poll();
    }
    // The client's destructor finished the request, so its holder does not wait for ever.
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(request->Error(), "HTTP client closed");
    request.reset();  // its abort must not reach the closed client
}

}  // namespace
