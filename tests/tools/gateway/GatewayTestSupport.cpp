/*
 * Starts a gateway for a test and talks to it at two levels. Call wraps an operation in an
 * envelope, Post sends it over HTTP and unwraps the answer, and Token and Ticket build on Call.
 * RawConnection works on a bare socket instead, for tests that control the bytes, their timing or
 * the source address, with HttpPost to write a well-formed request. Problems in the helpers are
 * reported as test failures rather than thrown where they are expected.
 */
#include "GatewayTestSupport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace gateway::test {

GatewayOptions TestOptions(std::string databasePath, std::string seed) {
  GatewayOptions options;
  options.databasePath = std::move(databasePath);
  options.seedPath = std::move(seed);
  options.passwordIterations = 1000;  // the default's 0.2 s per hash only slows the tests down
  return options;
}

Gateway::Gateway(GatewayOptions options) {
  // Replaces any log callback the caller had set.
  options.log = log.Sink();
  server = std::make_unique<GatewayServer>(std::move(options));
  // Port 0 asks the system for a free port, so gateways can run side by side.
  port = server->Start(0);
}

std::string Envelope(const std::string& operation, const nlohmann::json& data) {
  // The ordered type keeps the keys as written; plain json would sort them and put "bodies" first.
  // The data record is wrapped in an array of one.
  const nlohmann::ordered_json envelope = {
      {"version", 3},
      {"headers", nlohmann::ordered_json::array()},
      {"bodies", {{{"targetURI", operation}, {"responseURI", "/1"}, {"data", {data}}}}}};
  return envelope.dump();
}

Answer Gateway::Post(const std::string& service, const std::string& body) {
  httplib::Client client("127.0.0.1", port);
  const auto result = client.Post("/rest/" + service + "/amfJson", body, "application/json");
  // No HTTP answer at all is a test failure, and the caller gets an empty Answer.
  if (!result) {
    ADD_FAILURE() << "no answer from the gateway: " << httplib::to_string(result.error());
    return {};
  }
  // Parsing without exceptions turns a body that isn't JSON into a discarded value, which is no
  // object, so data stays null.
  Answer answer{result->status, nullptr, nlohmann::json::parse(result->body, nullptr, false)};
  if (answer.envelope.is_object() && answer.envelope.contains("bodies")) {
    answer.data = answer.envelope["bodies"][0]["data"][0];
  }
  return answer;
}

Answer Gateway::Call(const std::string& service, const std::string& operation, const nlohmann::json& data) {
  return Post(service, Envelope(operation, data));
}

// An empty nick gives a token with no player. Any other must be in kTestSeed, where its password
// is looked up whatever seed the gateway was given.
std::string Gateway::Token(const std::string& nick, const std::string& app) {
  const Answer created = Call("Token", "createToken",
                              {{"appUuid", app},
                               {"posterEnabled", false},
                               {"closeButtonEnabled", false},
                               {"controllerEnabled", false}});
  const std::string token = created.data["flashvars"]["token"];
  if (!nick.empty()) {
    const Answer login = Call("Token", "login",
                              {{"token", token}, {"login", nick}, {"password", SeedPassword(kTestSeed, nick)},
                               {"loginOnWeb", true}});
    EXPECT_EQ(login.data["status"], "ok");
  }
  return token;
}

std::int32_t Gateway::Ticket(const std::string& token) {
  return Call("AppConfig", "getAppConfig", {{"token", token}}).data["flashvars"]["sessionTicket"];
}

RawConnection::RawConnection(int port, const std::string& from) {
  fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in source{};
  source.sin_family = AF_INET;
  ::inet_pton(AF_INET, from.c_str(), &source.sin_addr);
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source), 0) << from;
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(static_cast<std::uint16_t>(port));
  ::inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target), 0);
}

// The order matters: the shutdown frees a sender blocked in send, the join waits for it, and only
// then is the descriptor closed, so the thread can't touch a reused number.
RawConnection::~RawConnection() {
  ::shutdown(fd, SHUT_RDWR);
  if (sender.joinable()) sender.join();
  ::close(fd);
}

void RawConnection::Send(const std::string& bytes) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error instead of a signal that would end the test program.
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;  // the gateway closed: what it answered is still read
    sent += static_cast<std::size_t>(n);
  }
}

// The thread owns its bytes. Call it once per connection, as assigning over a running std::thread
// terminates the program.
void RawConnection::SendInBackground(std::string bytes) {
  sender = std::thread([this, bytes = std::move(bytes)] { Send(bytes); });
}

namespace {
// An answer whose headers and declared body have all arrived.
bool Complete(const std::string& answer) {
  const auto end = answer.find("\r\n\r\n");
  if (end == std::string::npos) return false;
  std::size_t length = 0;
  const auto field = answer.find("Content-Length: ");
  // A match beyond the header end belongs to the body and is ignored; 16 is the length of
  // "Content-Length: ".
  if (field != std::string::npos && field < end) length = std::stoul(answer.substr(field + 16));
  // With the blank line at 34 and a declared length of 2, the answer is complete at 34 + 4 + 2 =
  // 40 bytes.
  return answer.size() >= end + 4 + length;
}
}  // namespace

// Returns what arrived, possibly nothing, once the answer is complete, the connection ends or five
// seconds pass.
std::string RawConnection::ReadAll() {
  std::string answer;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  char buffer[16 * 1024];
  while (std::chrono::steady_clock::now() < until) {
    pollfd entry{fd, POLLIN, 0};
    // Waiting in slices of 100 ms lets the loop look at the deadline again.
    if (::poll(&entry, 1, 100) <= 0) continue;
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(n));
    // A connection kept open never signals an end, so the declared length has to.
    if (Complete(answer)) break;
  }
  return answer;
}

int RawConnection::StatusOf(const std::string& answer) {
  int status = 0;
  // 0 stands for no readable status line, as with an empty answer.
  return std::sscanf(answer.c_str(), "HTTP/1.1 %d", &status) == 1 ? status : 0;
}

// Each extra header must bring its own line ending, because the blank line that closes the headers
// follows directly.
std::string HttpPost(const std::string& service, const std::string& body, const std::string& extraHeaders,
                     const std::string& contentType) {
  return "POST /rest/" + service + "/amfJson HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + contentType +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extraHeaders + "\r\n" + body;
}

// Creates no file, but deletes one already there, so a second call with the same name discards the
// first one's data. The process id keeps parallel runs apart.
std::string TempPath(const std::string& name) {
  const auto path = std::filesystem::path(::testing::TempDir()) / (std::to_string(getpid()) + "-" + name);
  std::filesystem::remove(path);
  return path.string();
}

std::string SeedPassword(const std::string& seed, const std::string& nick) {
  std::ifstream file(seed);
  const auto json = nlohmann::json::parse(file);
  for (const auto& player : json["players"]) {
    // The first player with this nick wins.
    if (player["nick"] == nick) return player["password"];
  }
  ADD_FAILURE() << "no player " << nick << " in " << seed;
  return {};
}

}  // namespace gateway::test
