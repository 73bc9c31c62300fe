/*
 * Sends oversized, malformed, disallowed or very slow requests over raw TCP and checks the refusal
 * that comes back. Small builders make the bodies, and a table pairs each request with its
 * expected status and message. After each request in the table, a probe from another loopback
 * address asks for the server status, so a refusal that stops the gateway from serving fails the
 * test too. The second test leaves headers unfinished to reach the header time limit and the
 * per-address limit.
 */
#include "GatewayTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace gateway::test {
namespace {

using nlohmann::json;

// The server status, asked from its own address so no per-address bound of the attack applies.
bool ProbeAnswers(int port) {
  RawConnection probe(port, "127.0.0.9");
  probe.Send(HttpPost("ServerStatus", Envelope("getServerStatus", json::object()), "Connection: close\r\n"));
  // Without an answer ReadAll gives up after 5 s and StatusOf yields 0, so a stuck gateway makes
  // the probe false instead of hanging the test.
  const std::string answer = probe.ReadAll();
  return RawConnection::StatusOf(answer) == 200 && answer.find("\"status\":\"ok\"") != std::string::npos;
}

std::string Chunked(std::size_t bytes) {
  std::string request =
      "POST /rest/Token/amfJson HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
      "Transfer-Encoding: chunked\r\n\r\n";
  const std::string chunk(64 * 1024, ' ');
  // The size line is hexadecimal: 0x10000 is 65536, the length of `chunk`, so the two must change
  // together. 9 MiB takes 144 chunks; other sizes round up to a whole chunk.
  for (std::size_t sent = 0; sent < bytes; sent += chunk.size()) request += "10000\r\n" + chunk + "\r\n";
  return request + "0\r\n\r\n";
}

std::string Nested(int depth) {
  // The brackets balance, so the text is valid JSON and only its depth stands out: Nested(2) sends
  // "data":[[[]]].
  return R"({"version":3,"headers":[],"bodies":[{"targetURI":"getStatus","data":[)" + std::string(depth, '[') +
         std::string(depth, ']') + "]}]}";
}

std::string ManyLogins(int bodies) {
  json envelope = {{"version", 3}, {"headers", json::array()}, {"bodies", json::array()}};
  for (int i = 0; i < bodies; ++i) {
    envelope["bodies"].push_back(
        {{"targetURI", "login"}, {"responseURI", "/1"}, {"data", {{{"login", "alice"}, {"password", "guess"}}}}});
  }
  return envelope.dump();
}

// Each hostile request is answered with a refusal of its own, and the gateway keeps serving.
TEST(GatewayHostileRequests, EachIsRefusedAndTheGatewayServesOn) {
  Gateway gateway;
  const std::string bigKey(4 * 1024 * 1024, 'k');
  const std::string token = gateway.Token("");
  // A bad value inside an accepted envelope is refused with HTTP 200 and a message in the body, so
  // both are compared. A null `message` leaves the text unchecked.
  struct Case {
    const char* what;
    std::string request;
    int http;
    const char* message;
  } cases[] = {
      {"deep nesting", HttpPost("Token", Nested(60000)), 400, "Token: the body is nested too deeply"},
      {"a hundred logins in one envelope", HttpPost("Token", ManyLogins(100)), 400,
       "Token: the envelope has too many bodies"},
      {"chunked past the cap", Chunked(9 * 1024 * 1024), 413, "the request is too large"},
      {"declared past the cap", HttpPost("Token", std::string(9 * 1024 * 1024, ' ')), 413, nullptr},
      {"plain text", HttpPost("Token", Envelope("getStatus", json::object()), "", "text/plain"), 415,
       "the body must be sent as application/json"},
      {"an origin not allowed", HttpPost("Token", Envelope("getStatus", json::object()), "Origin: http://elsewhere.test\r\n"),
       403, "this web page may not call the gateway"},
      {"a 4 MiB counter key", HttpPost("Metric", Envelope("getCounter", {{"token", token}, {"key", bigKey}})), 200,
       "'key' must be a text of at most 256 bytes"},
      {"a NUL in a text", HttpPost("Metric", Envelope("getCounter", {{"token", token}, {"key", std::string("a\0b", 3)}})),
       200, "'key' must be a text without NUL characters"},
      {"headers past their size", "POST /rest/Token/amfJson HTTP/1.1\r\n" + std::string(40'000, 'X') + ": y\r\n\r\n",
       431, "the request headers are too large"},
  };
  for (const Case& c : cases) {
    RawConnection attack(gateway.port);
    // Reading starts while the request is still being sent; a blocking send of 9 MiB could wait
    // forever on a gateway that stopped reading.
    attack.SendInBackground(c.request);
    const std::string answer = attack.ReadAll();
    EXPECT_EQ(RawConnection::StatusOf(answer), c.http) << c.what;
    if (c.message) {
      EXPECT_NE(answer.find(c.message), std::string::npos) << c.what << ": " << answer.substr(0, 300);
    }
    EXPECT_TRUE(ProbeAnswers(gateway.port)) << c.what;
  }
}

// Connections that drip their headers hold no worker the others need, are bounded per address,
// and are answered when their header time is up.
TEST(GatewayHostileRequests, SlowHeadersAreBoundedAndTimedOut) {
  GatewayOptions options = TestOptions();
  options.connections.headerTimeoutMs = 300;
  options.connections.perPeer = 8;
  Gateway gateway(options);
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 9; ++i) {
    slow.push_back(std::make_unique<RawConnection>(gateway.port));
    // The empty line that ends the headers is never sent, so the request stays incomplete until
    // the gateway gives up on it.
    slow.back()->Send("POST /rest/Token/amfJson HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  }
  EXPECT_TRUE(ProbeAnswers(gateway.port));
  std::map<int, int> statuses;
  for (auto& connection : slow) ++statuses[RawConnection::StatusOf(connection->ReadAll())];
  EXPECT_EQ(statuses, (std::map<int, int>{{408, 8}, {503, 1}}));
  EXPECT_TRUE(ProbeAnswers(gateway.port));
  const auto lines = gateway.log.Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.ends_with(" 127.0.0.1 refused 408 the request came too slowly");
  }));
}

}  // namespace
}  // namespace gateway::test
