/*
 * Follows tokens through their life: creation for an application, sign-in, reading the
 * application's configuration, and killing. A token starts anonymous and gains a player either by
 * password or by applying a switch-user token, which an earlier signed-in session created and
 * which is tied to a client key and an application. Each test starts its own gateway, so nothing
 * carries over between tests. Failures show up as status values in the answer, and the tests check
 * that refused calls also leave the session as it was.
 */
#include "GatewayTestSupport.h"

#include <gtest/gtest.h>

namespace gateway::test {
namespace {

using nlohmann::json;

json CreateTokenData(const std::string& uuid) {
  return {{"appUuid", uuid}, {"posterEnabled", false}, {"closeButtonEnabled", false}, {"controllerEnabled", false}};
}

TEST(GatewayToken, SignInFlowFromTokenToAppConfigAndKill) {
  Gateway gateway;
  // The client sends the configured UUID as it stands: letter case and braces must not matter.
  const Answer created = gateway.Call("Token", "createToken", CreateTokenData("{0B5E7C1A-4D2F-4A8E-9C3B-6F1D2E3A4B5C}"));
  // Asserted, since everything below uses the token and ticket from this answer.
  ASSERT_EQ(created.http, 200);
  const std::string token = created.data["flashvars"]["token"];
  const std::int32_t ticket = created.data["flashvars"]["sessionTicket"];
  EXPECT_EQ(token.size(), 64u);
  EXPECT_NE(ticket, 0);
  EXPECT_EQ(gateway.Call("Token", "getStatus", {{"token", token}}).data["tokenStatus"], "live");

  const auto login = [&](const std::string& user, const std::string& password) {
    return gateway.Call("Token", "login",
                        {{"token", token}, {"login", user}, {"password", password}, {"loginOnWeb", true}})
        .data["status"];
  };
  // A wrong password, an unknown nick and an empty password all get the same answer, so a caller
  // cannot tell from it whether a nick exists. Alice fails twice here; the fourth failure in a row
  // starts a wait, so adding more wrong guesses would make the correct sign-in below fail.
  EXPECT_EQ(login("alice", "wrong"), "fail");
  EXPECT_EQ(login("nobody", "correct horse"), "fail");
  EXPECT_EQ(login("alice", ""), "fail");
  EXPECT_EQ(login("alice", SeedPassword(kTestSeed, "alice")), "ok");

  const Answer config = gateway.Call("AppConfig", "getAppConfig", {{"token", token}});
  // Compared as a whole, so a field added to the answer fails the test as surely as a missing one.
  // The token and ticket must be those handed out at creation. "logged" is the text "true" while
  // "id" is a number.
  const json expected = {
      {"status", "ok"},
      {"integrativeContainer", {{"urnServiceUrl", "http://urn.test/"}}},
      {"flashvars", {{"token", token}, {"sessionTicket", ticket}}},
      {"runtime", {{"appUrnPath", "apps/test-game/"}}},
      {"application",
       {{"name", "Test Game"},
        {"deploymentType", "TEST"},
        {"version", "2.3"},
        {"saveStateEnabled", true},
        {"saveScoreEnabled", true},
        {"saveStateMaxSlots", 2}}},
      {"player", {{"nick", "alice"}, {"gender", "female"}, {"logged", "true"}, {"id", 1}}}};
  EXPECT_EQ(config.data, expected);

  // Killing is final. The first kill reports "killed", a second one "noaction", and even the right
  // password cannot bring the token back: the answer is then "ERROR", not the "fail" of a wrong
  // password.
  EXPECT_EQ(gateway.Call("Token", "killToken", {{"token", token}}).data["tokenStatus"], "killed");
  EXPECT_EQ(gateway.Call("Token", "getStatus", {{"token", token}}).data["tokenStatus"], "dead");
  EXPECT_EQ(gateway.Call("Token", "killToken", {{"token", token}}).data["tokenStatus"], "noaction");
  EXPECT_EQ(gateway.Call("AppConfig", "getAppConfig", {{"token", token}}).data["status"], "ERROR");
  EXPECT_EQ(login("alice", SeedPassword(kTestSeed, "alice")), "ERROR");
}

TEST(GatewayToken, UnknownApplicationAndUnknownTokensAreRefused) {
  Gateway gateway;
  // The UUID is well formed but belongs to no application, so the refusal is not about its format.
  const Answer created = gateway.Call("Token", "createToken", CreateTokenData("00000000-0000-4000-8000-000000000000"));
  EXPECT_EQ(created.data["status"], "ERROR");
  EXPECT_FALSE(created.data.contains("flashvars"));  // what the client tests for
  // Asking about an unknown or empty token is no error; it simply counts as "dead", just like a
  // killed one.
  EXPECT_EQ(gateway.Call("Token", "getStatus", {{"token", "feed"}}).data["tokenStatus"], "dead");
  EXPECT_EQ(gateway.Call("Token", "getStatus", {{"token", ""}}).data["tokenStatus"], "dead");
  EXPECT_EQ(gateway.Call("Token", "killToken", {{"token", "feed"}}).data["tokenStatus"], "noaction");
}

TEST(GatewayToken, EachTokenGetsItsOwnSecretAndTicket) {
  Gateway gateway;
  const std::string first = gateway.Token("");
  const std::string second = gateway.Token("");
  EXPECT_NE(first, second);
  // Counter signatures are computed from the ticket, so with a shared ticket one token's signature
  // would also fit another.
  EXPECT_NE(gateway.Ticket(first), gateway.Ticket(second));
}

TEST(GatewayToken, AnonymousAppConfigHasAnEmptyPlayer) {
  Gateway gateway;
  const std::string token = gateway.Token("");
  // Without a player the object is still there with all its fields, holding empty text, "false"
  // and 0.
  const json player = gateway.Call("AppConfig", "getAppConfig", {{"token", token}}).data["player"];
  EXPECT_EQ(player, (json{{"nick", ""}, {"gender", ""}, {"logged", "false"}, {"id", 0}}));
}

TEST(GatewaySwitchUser, CreateValidateAndApplyOnANewToken) {
  Gateway gateway;
  // A negative key checks that the full signed 32-bit range is accepted. It is sent as "secret" on
  // creation and must come back as "clientIdHash" later.
  constexpr std::int32_t clientKey = -123456789;
  const std::string signedIn = gateway.Token("bob");
  const Answer created =
      gateway.Call("Token", "createSwitchUserToken", {{"token", signedIn}, {"secret", clientKey}});
  ASSERT_EQ(created.data["status"], "ok");
  EXPECT_EQ(created.data["switchUserToken"]["login"], "bob");
  EXPECT_EQ(created.data["switchUserToken"]["userId"], 2);
  const std::string switchToken = created.data["switchUserToken"]["token"];

  // A later start: a fresh anonymous token, then validate, then apply.
  const std::string fresh = gateway.Token("");
  // Each candidate gets its own verdict, in the order sent, and bad ones do not spoil the call:
  // the status stays "ok" beside two "invalid" entries. With the key off by one, even the real
  // token is "invalid".
  const auto validate = [&](std::int32_t key) {
    return gateway
        .Call("Token", "updateSwitchUserTokens",
              {{"token", fresh}, {"clientIdHash", key}, {"switchUserTokens", {switchToken, "not-a-token", ""}}})
        .data;
  };
  EXPECT_EQ(validate(clientKey), (json{{"status", "ok"}, {"switchUserTokens", {"ok", "invalid", "invalid"}}}));
  EXPECT_EQ(validate(clientKey + 1)["switchUserTokens"], (json{"invalid", "invalid", "invalid"}));

  const auto apply = [&](std::int32_t key, const std::string& candidate) {
    return gateway
        .Call("Token", "applySwitchUserToken",
              {{"token", fresh}, {"switchUserToken", candidate}, {"clientIdHash", key}})
        .data["status"];
  };
  EXPECT_EQ(apply(clientKey + 1, switchToken), "ERROR");
  EXPECT_EQ(apply(clientKey, "not-a-token"), "ERROR");
  // The two refused attempts must leave the session anonymous. After the accepted one, the same
  // token belongs to bob without a password having been sent.
  EXPECT_EQ(gateway.Call("AppConfig", "getAppConfig", {{"token", fresh}}).data["player"]["logged"], "false");
  EXPECT_EQ(apply(clientKey, switchToken), "ok");
  const json player = gateway.Call("AppConfig", "getAppConfig", {{"token", fresh}}).data["player"];
  EXPECT_EQ(player["nick"], "bob");
  EXPECT_EQ(player["logged"], "true");
  // Applying does not use the switch-user token up: the device stores it again.
  EXPECT_EQ(validate(clientKey)["switchUserTokens"][0], "ok");
}

TEST(GatewaySwitchUser, NeedsASignedInPlayerAndTheSameApplication) {
  Gateway gateway;
  // An anonymous session has no player whom the new token could stand for.
  const Answer anonymous =
      gateway.Call("Token", "createSwitchUserToken", {{"token", gateway.Token("")}, {"secret", 7}});
  EXPECT_EQ(anonymous.data["status"], "ERROR");
  EXPECT_FALSE(anonymous.data.contains("switchUserToken"));

  const std::string switchToken =
      gateway.Call("Token", "createSwitchUserToken", {{"token", gateway.Token("alice")}, {"secret", 7}})
          .data["switchUserToken"]["token"];
  // The client key, 7, is the right one, so the application is the only thing that differs. A
  // switch-user token made in one application is "invalid" in another.
  const std::string otherApp = gateway.Token("", kReadOnlyApp);
  // json{"invalid"} is an array with one element, not a string: one verdict for the one candidate.
  EXPECT_EQ(gateway
                .Call("Token", "updateSwitchUserTokens",
                      {{"token", otherApp}, {"clientIdHash", 7}, {"switchUserTokens", {switchToken}}})
                .data["switchUserTokens"],
            json{"invalid"});
  // A bad calling token fails the whole call, whereas a bad candidate only gets an "invalid"
  // verdict.
  EXPECT_EQ(gateway
                .Call("Token", "updateSwitchUserTokens",
                      {{"token", "dead"}, {"clientIdHash", 7}, {"switchUserTokens", {switchToken}}})
                .data["status"],
            "ERROR");
}

}  // namespace
}  // namespace gateway::test
