#pragma once

#include "GatewayServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gateway::test {

inline const std::string kTestApp = "0b5e7c1a-4d2f-4a8e-9c3b-6f1d2e3a4b5c";
inline const std::string kReadOnlyApp = "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d";
inline const std::string kTestSeed = PD_TEST_DATA_DIR "/seed.json";
inline const std::string kDemoSeed = PD_TEST_DATA_DIR "/../../../../tools/gateway/seed.json";

struct Answer {
  int http = 0;
  nlohmann::json data;  // the first data record of the first body
  nlohmann::json envelope;
};

// Collects the server's log lines; the server calls it from its own threads.
class LogCapture {
 public:
  std::function<void(const std::string&)> Sink() {
    return [this](const std::string& line) {
      std::lock_guard lock(mutex);
      lines.push_back(line);
    };
  }
  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex);
    return lines;
  }

 private:
  std::mutex mutex;
  std::vector<std::string> lines;
};

// Options for a test gateway: the test seed and fast password hashing.
GatewayOptions TestOptions(std::string databasePath = ":memory:", std::string seed = kTestSeed);

// A gateway on an ephemeral loopback port and a client speaking the envelope to it.
class Gateway {
 public:
  explicit Gateway(GatewayOptions options = TestOptions());

  // Posts raw text to "/rest/<service>/amfJson".
  Answer Post(const std::string& service, const std::string& body);
  // Posts the client's envelope of one operation.
  Answer Call(const std::string& service, const std::string& operation, const nlohmann::json& data);

  // A live token of the test application, signed in as `nick` unless it is empty.
  std::string Token(const std::string& nick = "alice", const std::string& app = kTestApp);
  std::int32_t Ticket(const std::string& token);

  LogCapture log;
  std::unique_ptr<GatewayServer> server;
  int port = 0;
};

std::string Envelope(const std::string& operation, const nlohmann::json& data);

// A plain TCP connection to the gateway from a chosen loopback address, for requests no HTTP
// client would send.
class RawConnection {
 public:
  RawConnection(int port, const std::string& from = "127.0.0.1");
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  ~RawConnection();

  // Sends on a thread of its own, so an answer that comes before the request is sent is read.
  void SendInBackground(std::string bytes);
  void Send(const std::string& bytes);
  // One whole answer, or what came until the gateway closed (or 5 s passed).
  std::string ReadAll();
  // The status code of the answer's first line, 0 for none.
  static int StatusOf(const std::string& answer);

 private:
  int fd = -1;
  std::thread sender;
};

// A request as the client sends it, with any extra header lines ("Name: value\r\n").
std::string HttpPost(const std::string& service, const std::string& body, const std::string& extraHeaders = "",
                     const std::string& contentType = "application/json");
// A fresh path in the temporary folder, unique to this process (tests run in parallel).
std::string TempPath(const std::string& name);
std::string SeedPassword(const std::string& seed, const std::string& nick);

}  // namespace gateway::test
