#pragma once
// A small HTTP server on 127.0.0.1 that answers every POST with the reply it was given and keeps
// what it received; a reply can also hold the answer back until the server stops.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

namespace nettest {

struct Received {
    std::string path;
    std::string contentType;
    std::string body;
    size_t headerCount = 0;
};

struct Reply {
    int status = 200;
    std::string body;
    bool holdBack = false;  // never answer (until the server stops)
};

class ScriptedServer {
public:
    ScriptedServer();
    ~ScriptedServer();

    void Answer(Reply reply);
    /// An envelope with this one data record, as the gateway writes it.
    void AnswerData(const std::string& dataJson, int status = 200);
    std::vector<Received> Requests();
    size_t RequestCount();
    /// "http://127.0.0.1:PORT"
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port); }

private:
    httplib::Server http;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable released;
    bool stopping = false;
    Reply reply;
    std::vector<Received> requests;
    int port = 0;
};

std::string EnvelopeWith(const std::string& dataJson);

}  // namespace nettest
