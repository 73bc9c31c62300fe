/*
 * Exercises the gateway's saved-game slots over HTTP, each test against a server of its own.
 * Tokens from the seed players and from nobody show who may save, load, list and remove. States go
 * in as plain text and come back as Base64, so expected values are the encoded form. Refusals are
 * read from the status and message in the answer, since the HTTP status stays 200.
 */
#include "GatewayTestSupport.h"

#include <gtest/gtest.h>

namespace gateway::test {
namespace {

using nlohmann::json;

// The states are an array of name and state records. The request spells the key "metaData", while
// the slot list answers with "metadata".
json SaveData(const std::string& token, int slot, const std::string& metadata, const json& states) {
  return {{"token", token}, {"slotNumber", slot}, {"metaData", metadata}, {"data", states}};
}

// Follows one slot from empty to saved to removed, with the list and the load checked at each
// stage.
TEST(GatewayAppState, SaveLoadListRemoveOfTheProgressSlot) {
  Gateway gateway;
  const std::string token = gateway.Token("alice");
  // The state is JSON carried as text, with non-ASCII letters, escaped quotes and a backslash
  // followed by n. It must come back byte for byte, so the server may not parse or normalise it.
  const std::string progress =
      "{\"levelsAreFinished\":[true,false],\"note\":\"Žluťoučký kůň \\\"řekl\\\"\\nahoj\"}";

  EXPECT_EQ(gateway.Call("AppState", "getAppStates", {{"token", token}}).data,
            (json{{"status", "ok"}, {"slots", json::array()}}));
  // No saved game yet: an empty state, not a failure.
  EXPECT_EQ(gateway.Call("AppState", "loadAppState", {{"token", token}, {"slotNumber", 0}, {"resourceName", "saved_state"}})
                .data,
            (json{{"status", "ok"}, {"state", ""}}));

  EXPECT_EQ(gateway.Call("AppState", "saveAppState",
                         SaveData(token, 0, "metadata", {{{"name", "saved_state"}, {"state", progress}}}))
                .data["status"],
            "ok");
  const Answer loaded =
      gateway.Call("AppState", "loadAppState", {{"token", token}, {"slotNumber", 0}, {"resourceName", "saved_state"}});
  // The Base64 of the UTF-8 bytes, computed here independently of the server.
  EXPECT_EQ(loaded.data["state"],
            "eyJsZXZlbHNBcmVGaW5pc2hlZCI6W3RydWUsZmFsc2VdLCJub3RlIjoixb1sdcWlb3XEjWvDvSBrxa/FiCBcIsWZZWtsXCJcbmFob2oifQ==");

  EXPECT_EQ(gateway.Call("AppState", "getAppStates", {{"token", token}}).data["slots"],
            (json{{{"slotNumber", 0}, {"metadata", "metadata"}}}));
  EXPECT_EQ(gateway.Call("AppState", "removeAppState", {{"token", token}, {"slotNumber", 0}}).data["status"], "ok");
  // A removed slot reads exactly like one never saved.
  EXPECT_EQ(gateway.Call("AppState", "loadAppState", {{"token", token}, {"slotNumber", 0}, {"resourceName", "saved_state"}})
                .data["state"],
            "");
  EXPECT_EQ(gateway.Call("AppState", "getAppStates", {{"token", token}}).data["slots"], json::array());
  // Removing an empty slot also succeeds, so a repeated request does no harm.
  EXPECT_EQ(gateway.Call("AppState", "removeAppState", {{"token", token}, {"slotNumber", 0}}).data["status"], "ok");
}

TEST(GatewayAppState, ASaveReplacesTheWholeSlot) {
  Gateway gateway;
  const std::string token = gateway.Token("alice");
  const auto load = [&](int slot, const std::string& name) {
    return gateway.Call("AppState", "loadAppState", {{"token", token}, {"slotNumber", slot}, {"resourceName", name}})
        .data["state"];
  };
  gateway.Call("AppState", "saveAppState",
               SaveData(token, 1, "first", {{{"name", "a"}, {"state", "1"}}, {{"name", "b"}, {"state", "2"}}}));
  // "1" is the byte 0x31, whose bits split into 12 and 16, M and Q, padded to "MQ==".
  EXPECT_EQ(load(1, "a"), "MQ==");
  EXPECT_EQ(load(1, "b"), "Mg==");
  // The second save names "a" twice and leaves "b" out. "xyz" encodes to "eHl6", where the first
  // entry's "x" would give "eA==", and "b" has to vanish rather than survive from the first save.
  gateway.Call("AppState", "saveAppState",
               SaveData(token, 1, "second", {{{"name", "a"}, {"state", "x"}}, {{"name", "a"}, {"state", "xyz"}}}));
  EXPECT_EQ(load(1, "a"), "eHl6");  // a later duplicate name wins
  EXPECT_EQ(load(1, "b"), "");
  // One entry for slot 1 shows that the metadata was replaced along with the states.
  EXPECT_EQ(gateway.Call("AppState", "getAppStates", {{"token", token}}).data["slots"],
            (json{{{"slotNumber", 1}, {"metadata", "second"}}}));
  // Saving no states is accepted as a replacement too and empties the slot's contents.
  gateway.Call("AppState", "saveAppState", SaveData(token, 1, "third", json::array()));
  EXPECT_EQ(load(1, "a"), "");
}

// Both players use slot 0, so only the owner behind the token can tell their saves apart.
TEST(GatewayAppState, SlotsBelongToTheSignedInPlayer) {
  Gateway gateway;
  const std::string alice = gateway.Token("alice");
  const std::string bob = gateway.Token("bob");
  gateway.Call("AppState", "saveAppState", SaveData(alice, 0, "m", {{{"name", "s"}, {"state", "alice's"}}}));
  EXPECT_EQ(gateway.Call("AppState", "getAppStates", {{"token", bob}}).data["slots"], json::array());
  EXPECT_EQ(gateway.Call("AppState", "loadAppState", {{"token", bob}, {"slotNumber", 0}, {"resourceName", "s"}})
                .data["state"],
            "");
  // Bob's removal targets his own slot 0; Alice's must still be listed afterwards.
  gateway.Call("AppState", "removeAppState", {{"token", bob}, {"slotNumber", 0}});
  EXPECT_EQ(gateway.Call("AppState", "getAppStates", {{"token", alice}}).data["slots"].size(), 1u);
}

TEST(GatewayAppState, RefusedRequestsChangeNothing) {
  Gateway gateway;
  const std::string alice = gateway.Token("alice");
  const std::string anonymous = gateway.Token("");
  // Same player, different application: a save that slipped through would appear in Alice's list
  // below.
  const std::string readOnly = gateway.Token("alice", kReadOnlyApp);
  // Three levels of braces make an array with one record; two would make the record itself.
  const json state = {{{"name", "s"}, {"state", "x"}}};
  struct Case {
    const char* what;
    json data;
  };
  // Each row has one thing wrong. With two slots the valid numbers are 0 and 1, so -1 and 2 sit
  // just outside. The last row is written out because SaveData takes the slot only as an int.
  const Case cases[] = {
      {"no player signed in", SaveData(anonymous, 0, "m", state)},
      {"dead token", SaveData("0123", 0, "m", state)},
      {"slot below range", SaveData(alice, -1, "m", state)},
      {"slot above range (2 slots)", SaveData(alice, 2, "m", state)},
      {"saving off for the application", SaveData(readOnly, 0, "m", state)},
      {"state entry not a record", SaveData(alice, 0, "m", json{"s"})},
      {"state not a text", SaveData(alice, 0, "m", {{{"name", "s"}, {"state", 5}}})},
      {"slot number not an integer", {{"token", alice}, {"slotNumber", "0"}, {"metaData", "m"}, {"data", state}}},
  };
  for (const Case& c : cases) {
    const Answer answer = gateway.Call("AppState", "saveAppState", c.data);
    EXPECT_EQ(answer.http, 200) << c.what;
    EXPECT_EQ(answer.data["status"], "ERROR") << c.what;
    EXPECT_TRUE(answer.data["message"].is_string()) << c.what;
  }
  // One look at Alice's slots covers every row sent with a token of hers.
  EXPECT_EQ(gateway.Call("AppState", "getAppStates", {{"token", alice}}).data["slots"], json::array());
  // Without a player there is no list to give, so this is an error and not an empty array.
  EXPECT_EQ(gateway.Call("AppState", "getAppStates", {{"token", anonymous}}).data["status"], "ERROR");
}

// Reads check their token in the same query that reads: a dead token reads nothing, a token
// without a player reads no player's state.
TEST(GatewayAppState, ReadsAnswerOnlyWhatTheirTokenMaySee) {
  Gateway gateway;
  const std::string alice = gateway.Token("alice");
  const std::string anonymous = gateway.Token("");
  gateway.Call("AppState", "saveAppState", SaveData(alice, 0, "m", {{{"name", "s"}, {"state", "alice's"}}}));
  // One request shape serves all three services; each is sent the keys of the others as well. The
  // result is "ok" or the refusal's message, with "?" standing in when there is none.
  const auto read = [&](const std::string& service, const std::string& operation, const std::string& token) {
    const json data = gateway.Call(service, operation, {{"token", token}, {"slotNumber", 0}, {"resourceName", "s"},
                                                        {"key", "k"}})
                          .data;
    return data["status"] == "ok" ? "ok" : data.value("message", "?");
  };
  // Saved states need a signed-in player, while counters and rankings need only a live token. An
  // empty token counts as not live.
  struct Case {
    const char* service;
    const char* operation;
    // A row written with a literal binds this to a temporary string, which brace initialisation
    // keeps alive as long as the array.
    const std::string& token;
    std::string expected;
  } cases[] = {
      {"AppState", "loadAppState", alice, "ok"},
      {"AppState", "loadAppState", anonymous, "no player is signed in with this token"},
      {"AppState", "loadAppState", "0123", "the token is not live"},
      {"Metric", "getCounter", anonymous, "ok"},
      {"Metric", "getCounter", "0123", "the token is not live"},
      {"Ranking", "getRanking", anonymous, "ok"},
      {"Ranking", "getRanking", "", "the token is not live"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.service, c.operation, c.token), c.expected) << c.operation << " " << c.token;
}

}  // namespace
}  // namespace gateway::test
