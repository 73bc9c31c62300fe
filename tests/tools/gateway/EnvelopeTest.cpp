/*
 * Checks the message form shared by the gateway's services: the envelope around requests and
 * answers, how malformed ones are refused, and which web pages may read the answers. Most tests
 * post through the Gateway helper, which unwraps the first record of the first body. Those about
 * paths, methods and headers use an HTTP client directly, because the helper always posts to a
 * valid service path.
 */
#include "GatewayTestSupport.h"

#include <gtest/gtest.h>

namespace gateway::test {
namespace {

using nlohmann::json;

TEST(GatewayEnvelope, AnswersInTheClientsEnvelopeForm) {
  Gateway gateway;
  // The empty token shows that the server status needs no live one.
  const Answer answer = gateway.Call("ServerStatus", "getServerStatus", {{"token", ""}});
  ASSERT_EQ(answer.http, 200);
  EXPECT_EQ(answer.envelope["version"], 3);
  EXPECT_EQ(answer.envelope["headers"], json::array());
  // Fatal, because the checks after it rely on the first body being there.
  ASSERT_EQ(answer.envelope["bodies"].size(), 1u);
  EXPECT_EQ(answer.data["status"], "ok");
  EXPECT_TRUE(answer.data["now"].is_number_integer());
}

TEST(GatewayEnvelope, ServerTimeComesFromTheClock) {
  GatewayOptions options = TestOptions();
  // A fixed clock makes the whole answer predictable; the value is passed on unchanged in
  // milliseconds.
  options.clock = [] { return std::int64_t{1'700'000'000'123}; };
  Gateway gateway(options);
  EXPECT_EQ(gateway.Call("ServerStatus", "getServerStatus", {{"token", ""}}).data,
            (json{{"status", "ok"}, {"now", 1'700'000'000'123}}));
}

// Three levels of failure are told apart: 404 for an unknown service, 400 for an envelope that
// can't be taken apart, and 200 with an error record once an operation name has been read.
TEST(GatewayEnvelope, BadRequestsGetTheErrorForm) {
  Gateway gateway;
  struct Case {
    const char* what;
    std::string service;
    std::string body;
    int http;
    json data;
  };
  // A valid body, so in the rows that use it only the service name can be at fault.
  const std::string createToken = Envelope("createToken", {{"appUuid", kTestApp}});
  // A live token, so the counter row can fail only on its number.
  const std::string token = gateway.Token("");
  // The increment 4294967296 is 2 to the power 32; cut to 32 bits it would become 0 and pass
  // unnoticed, so it has to be refused. A mistyped token still gets getStatus's own "tokenStatus"
  // field next to the message.
  const Case cases[] = {
      {"unknown service", "Lottery", createToken, 404, {{"status", "ERROR"}, {"message", "unknown service"}}},
      {"service names match exactly", "token", createToken, 404, {{"status", "ERROR"}, {"message", "unknown service"}}},
      {"unknown operation", "Token", Envelope("stealToken", json::object()), 200,
       {{"status", "ERROR"}, {"message", "unknown operation"}}},
      {"operation of another service", "Token", Envelope("getAppConfig", json::object()), 200,
       {{"status", "ERROR"}, {"message", "unknown operation"}}},
      {"not JSON", "Token", "{\"version\":3,", 400, {{"status", "ERROR"}, {"message", "Token: the body is not JSON"}}},
      {"empty body", "Token", "", 400, {{"status", "ERROR"}, {"message", "Token: the body is not JSON"}}},
      {"not an object", "Token", "[1,2]", 400,
       {{"status", "ERROR"}, {"message", "Token: the envelope is not an object"}}},
      {"no bodies", "Token", R"({"version":3,"headers":[],"bodies":[]})", 400,
       {{"status", "ERROR"}, {"message", "Token: the envelope has no bodies"}}},
      {"no target", "Token", R"({"bodies":[{"data":[{}]}]})", 400,
       {{"status", "ERROR"}, {"message", "Token: a body has no targetURI"}}},
      {"empty data", "Token", R"({"bodies":[{"targetURI":"getStatus","data":[]}]})", 400,
       {{"status", "ERROR"}, {"message", "Token: a body has no data record"}}},
      {"data not a record", "Token", R"({"bodies":[{"targetURI":"getStatus","data":["t"]}]})", 400,
       {{"status", "ERROR"}, {"message", "Token: a body has no data record"}}},
      {"wrong type keeps the operation's own failure form", "Token", Envelope("getStatus", {{"token", 5}}), 200,
       {{"status", "ERROR"}, {"tokenStatus", "dead"}, {"message", "'token' must be a text"}}},
      {"integer beyond 32 bits", "Metric",
       Envelope("incrementCounter", {{"key", "k"}, {"increment", 4294967296LL}, {"token", token}}), 200,
       {{"status", "ERROR"}, {"code", "invalid_request"}, {"message", "'increment' must be a 32-bit integer"}}},
  };
  for (const Case& c : cases) {
    const Answer answer = gateway.Post(c.service, c.body);
    EXPECT_EQ(answer.http, c.http) << c.what;
    // The whole record is compared, so an extra or missing key fails as well.
    EXPECT_EQ(answer.data, c.data) << c.what;
  }
}

// A missing token and a null one both count as an empty text and give "dead", unlike a number,
// which is a type error. For createToken an empty application id is refused.
TEST(GatewayEnvelope, MissingAndNullKeysReadAsEmpty) {
  Gateway gateway;
  EXPECT_EQ(gateway.Call("Token", "getStatus", json::object()).data["tokenStatus"], "dead");
  EXPECT_EQ(gateway.Call("Token", "getStatus", {{"token", nullptr}}).data["tokenStatus"], "dead");
  EXPECT_EQ(gateway.Call("Token", "createToken", {{"appUuid", nullptr}}).data["status"], "ERROR");
}

// Killing a token and then asking for its status in one envelope makes the order visible: "dead"
// in the second answer means the first body had already taken effect.
TEST(GatewayEnvelope, SeveralBodiesAreAnsweredInOrder) {
  Gateway gateway;
  const std::string token = gateway.Token("");
  const json envelope = {{"version", 3},
                         {"headers", json::array()},
                         {"bodies",
                          {{{"targetURI", "killToken"}, {"responseURI", "/1"}, {"data", {{{"token", token}}}}},
                           {{"targetURI", "getStatus"}, {"responseURI", "/2"}, {"data", {{{"token", token}}}}}}}};
  const Answer answer = gateway.Post("Token", envelope.dump());
  // Must hold before indexing, since reading past the end of a const JSON array is undefined. The
  // bodies are read from the envelope because the helper's data holds only the first.
  ASSERT_EQ(answer.envelope["bodies"].size(), 2u);
  EXPECT_EQ(answer.envelope["bodies"][0]["data"][0]["tokenStatus"], "killed");
  EXPECT_EQ(answer.envelope["bodies"][1]["data"][0]["tokenStatus"], "dead");
}

// Each request breaks one part of the address: the method, the ending after the service name, then
// the whole path.
TEST(GatewayEnvelope, OnlyPostsToServicePathsAreServed) {
  Gateway gateway;
  httplib::Client client("127.0.0.1", gateway.port);
  EXPECT_EQ(client.Get("/rest/Token/amfJson")->status, 404);
  EXPECT_EQ(client.Post("/rest/Token/json", "{}", "application/json")->status, 404);
  EXPECT_EQ(client.Post("/", "{}", "application/json")->status, 404);
}

// A browser lets a page read an answer from another origin only if Access-Control-Allow-Origin
// permits it. The gateway permits by repeating the listed origin and refuses by leaving the header
// out.
TEST(GatewayEnvelope, OnlyAllowedWebOriginsMayCallFromAPage) {
  GatewayOptions options = TestOptions();
  // An origin is scheme, host and port together, so the port is part of the match.
  options.allowedOrigins = {"http://127.0.0.1:8000"};
  Gateway gateway(options);
  httplib::Client client("127.0.0.1", gateway.port);
  const std::string body = Envelope("getServerStatus", json::object());
  const auto allowed = client.Post("/rest/ServerStatus/amfJson", {{"Origin", "http://127.0.0.1:8000"}}, body,
                                   "application/json");
  EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Origin"), "http://127.0.0.1:8000");
  const auto other = client.Post("/rest/ServerStatus/amfJson", {{"Origin", "http://elsewhere.test"}}, body,
                                 "application/json");
  EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));

  // A JSON content type makes browsers send this OPTIONS request before the POST, and they go on
  // only if Content-Type is among the allowed headers.
  const auto preflight = client.Options("/rest/ServerStatus/amfJson", {{"Origin", "http://127.0.0.1:8000"},
                                                                         {"Access-Control-Request-Method", "POST"}});
  EXPECT_EQ(preflight->status, 204);
  EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Headers"), "Content-Type");
  const auto refused = client.Options("/rest/ServerStatus/amfJson", {{"Origin", "http://elsewhere.test"}});
  EXPECT_FALSE(refused->has_header("Access-Control-Allow-Origin"));
}

}  // namespace
}  // namespace gateway::test
