#include "GatewayTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace gateway::test {

GatewayOptions TestOptions(std::string databasePath, std::string seed) {
  GatewayOptions options;
  options.databasePath = std::move(databasePath);
  options.seedPath = std::move(seed);
  options.passwordIterations = 1000;  // the default's 0.2 s per hash only slows the tests down
  return options;
}

Gateway::Gateway(GatewayOptions options) {
  options.log = log.Sink();
  server = std::make_unique<GatewayServer>(std::move(options));
  port = server->Start(0);
}

std::string Envelope(const std::string& operation, const nlohmann::json& data) {
  const nlohmann::ordered_json envelope = {
      {"version", 3},
      {"headers", nlohmann::ordered_json::array()},
      {"bodies", {{{"targetURI", operation}, {"responseURI", "/1"}, {"data", {data}}}}}};
  return envelope.dump();
}

Answer Gateway::Post(const std::string& service, const std::string& body) {
  httplib::Client client("127.0.0.1", port);
  const auto result = client.Post("/rest/" + service + "/amfJson", body, "application/json");
  if (!result) {
    ADD_FAILURE() << "no answer from the gateway: " << httplib::to_string(result.error());
    return {};
  }
  Answer answer{result->status, nullptr, nlohmann::json::parse(result->body, nullptr, false)};
  if (answer.envelope.is_object() && answer.envelope.contains("bodies")) {
    answer.data = answer.envelope["bodies"][0]["data"][0];
  }
  return answer;
}

Answer Gateway::Call(const std::string& service, const std::string& operation, const nlohmann::json& data) {
  return Post(service, Envelope(operation, data));
}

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

std::string TempPath(const std::string& name) {
  const auto path = std::filesystem::path(::testing::TempDir()) / (std::to_string(getpid()) + "-" + name);
  std::filesystem::remove(path);
  return path.string();
}

std::string SeedPassword(const std::string& seed, const std::string& nick) {
  std::ifstream file(seed);
  const auto json = nlohmann::json::parse(file);
  for (const auto& player : json["players"]) {
    if (player["nick"] == nick) return player["password"];
  }
  ADD_FAILURE() << "no player " << nick << " in " << seed;
  return {};
}

}  // namespace gateway::test
