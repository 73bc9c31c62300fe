/*
 * Checks what the gateway leaves in its SQLite file and what it takes from its seed file. The
 * fixture gives each test a database path, removes the file afterwards and can list the texts
 * stored in it. One test writes through a first gateway and reads through a second on the same
 * file; another searches the file for passwords and tokens. The seed tests use an in-memory
 * database: the demo seed must sign its account in, and broken seeds must stop the server's
 * construction with a message naming the fault.
 */
#include "GatewayTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

namespace gateway::test {
namespace {

using nlohmann::json;

// Gateways are local to the test bodies, so they are gone and the file is closed before TearDown
// removes it.
class GatewayFile : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(path); }

  // Every text stored anywhere in the database file.
  std::vector<std::string> StoredTexts() const {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::vector<std::string> tables;
    // The first query lists the tables and the second reads each one whole, so a table added later
    // is searched without changing this helper. The callbacks return 0 because any other value
    // makes sqlite3_exec stop.
    sqlite3_exec(
        db, "SELECT name FROM sqlite_master WHERE type = 'table'",
        [](void* out, int, char** values, char**) {
          static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
          return 0;
        },
        &tables, nullptr);
    std::vector<std::string> texts;
    for (const std::string& table : tables) {
      sqlite3_exec(
          db, ("SELECT * FROM " + table).c_str(),
          [](void* out, int columns, char** values, char**) {
            for (int i = 0; i < columns; ++i) {
              // SQLite passes a NULL column as a null pointer, which can't become a string.
              // Numbers arrive as text and are collected too.
              if (values[i]) static_cast<std::vector<std::string>*>(out)->push_back(values[i]);
            }
            return 0;
          },
          &texts, nullptr);
    }
    sqlite3_close(db);
    return texts;
  }

  std::string path = TempPath("gateway-persist.sqlite");
};

TEST_F(GatewayFile, EverythingSurvivesARestart) {
  std::string token;
  std::string switchToken;
  std::int32_t ticket = 0;
  {
    // The inner block ends this gateway before the second one opens the same file, so what the
    // second knows must come from the database.
    Gateway gateway(TestOptions(path));
    token = gateway.Token("alice");
    ticket = gateway.Ticket(token);
    switchToken = gateway.Call("Token", "createSwitchUserToken", {{"token", token}, {"secret", 42}})
                      .data["switchUserToken"]["token"];
    gateway.Call("AppState", "saveAppState",
                 {{"token", token}, {"slotNumber", 1}, {"metaData", "m"}, {"data", {{{"name", "s"}, {"state", "kept"}}}}});
    gateway.Call("Ranking", "saveRank",
                 {{"token", token}, {"slotNumber", 0}, {"score", 40}, {"time", 0}, {"finished", false},
                  {"answer", ""}, {"level", 0}});
    // Signed as the ticket XOR the key, plus the increment of 3. The count read after the restart
    // must be this same 3.
    gateway.Call("Metric", "incrementCounter",
                 {{"key", "k"}, {"increment", 3}, {"signature", (ticket ^ kDefaultCounterSignatureKey) + 3},
                  {"token", token}});
    gateway.server->Stop();
  }

  Gateway gateway(TestOptions(path));
  const auto lines = gateway.log.Lines();
  EXPECT_EQ(lines.at(0), "seed added 0 application(s) and 0 player(s)");  // the seed adds no twin
  EXPECT_EQ(gateway.Call("Token", "getStatus", {{"token", token}}).data["tokenStatus"], "live");
  EXPECT_EQ(gateway.Ticket(token), ticket);
  EXPECT_EQ(gateway.Call("AppConfig", "getAppConfig", {{"token", token}}).data["player"]["nick"], "alice");
  // States are returned in base64: "a2VwdA==" is "kept".
  EXPECT_EQ(gateway.Call("AppState", "loadAppState", {{"token", token}, {"slotNumber", 1}, {"resourceName", "s"}})
                .data["state"],
            "a2VwdA==");
  // The switch token is accepted with 42 because that was the secret it was created with before
  // the restart.
  EXPECT_EQ(gateway.Call("Token", "updateSwitchUserTokens",
                         {{"token", token}, {"clientIdHash", 42}, {"switchUserTokens", {switchToken}}})
                .data["switchUserTokens"],
            json{"ok"});
  EXPECT_EQ(gateway.Call("Metric", "getCounter", {{"token", token}, {"key", "k"}}).data["count"], 3);
  EXPECT_EQ(gateway.Call("Ranking", "getRanking", {{"token", token}}).data["ranking"][0]["score"], 40);
}

TEST_F(GatewayFile, PasswordsAndTokensAreNotStoredInTheClear) {
  std::string token;
  std::string switchToken;
  {
    GatewayOptions options = TestOptions(path);
    // TestOptions hashes with a fast setting; the default is put back so that the stored hashes
    // show the real iteration count.
    options.passwordIterations = kDefaultPasswordIterations;
    Gateway gateway(options);
    token = gateway.Token("alice");
    switchToken = gateway.Call("Token", "createSwitchUserToken", {{"token", token}, {"secret", 1}})
                      .data["switchUserToken"]["token"];
  }
  // The gateway has been destroyed by now, so the file is read in its final state.
  int hashes = 0;
  for (const std::string& text : StoredTexts()) {
    for (const std::string& secret : {SeedPassword(kTestSeed, "alice"), SeedPassword(kTestSeed, "bob"), token,
                                      switchToken}) {
      EXPECT_EQ(text.find(secret), std::string::npos) << "a secret is stored in the clear";
    }
    // The prefix holds the scheme and the iteration count, so a hash made with fewer iterations
    // would not be counted.
    if (text.starts_with("pbkdf2-sha256$600000$")) ++hashes;
  }
  EXPECT_EQ(hashes, 2);
}

TEST(GatewaySeed, TheDemoSeedSignsInItsAccount) {
  GatewayOptions options = TestOptions(":memory:", kDemoSeed);
  options.passwordIterations = kDefaultPasswordIterations;
  Gateway gateway(options);
  // The application's UUID and the password are read from the seed itself, so the test follows
  // when those values in the seed change.
  const std::string uuid = json::parse(std::ifstream(kDemoSeed))["applications"][0]["uuid"];
  const std::string token = gateway.Call("Token", "createToken", {{"appUuid", uuid}}).data["flashvars"]["token"];
  EXPECT_EQ(gateway
                .Call("Token", "login",
                      {{"token", token}, {"login", "detektiv"}, {"password", SeedPassword(kDemoSeed, "detektiv")},
                       {"loginOnWeb", true}})
                .data["status"],
            "ok");
  const json config = gateway.Call("AppConfig", "getAppConfig", {{"token", token}}).data;
  EXPECT_EQ(config["application"]["name"], "Pixel Detective");
  EXPECT_EQ(config["application"]["saveStateEnabled"], true);
  // `logged` is the text "true", unlike `saveStateEnabled` above, which is a JSON boolean.
  EXPECT_EQ(config["player"]["logged"], "true");
}

TEST(GatewaySeed, ABadSeedIsAClearError) {
  const std::string path = TempPath("gateway-bad-seed.json");
  struct Case {
    const char* seed;
    const char* error;
  };
  // The cases go from the whole file to a single field. Errors inside a list name the entry by its
  // index, counted from 0.
  const Case cases[] = {
      {"not json", "is not a JSON object"},
      {R"({"applications":{}})", "'applications' must be a list"},
      {R"({"applications":[{"uuid":"x"}]})", "applications[0]: 'name' must be a text"},
      {R"({"players":[{"nick":"n","gender":"","password":""}]})", "players[0]: nick and password must not be empty"},
      {R"({"players":[{"nick":"n","gender":"","password":7}]})", "players[0]: 'password' must be a text"},
  };
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // server reads it. Opening truncates the file, so nothing of the previous case remains.
    std::ofstream(path) << c.seed;
    try {
      GatewayServer server(TestOptions(":memory:", path));
      // Reached only when the constructor did not throw, which means the bad seed was accepted.
      ADD_FAILURE() << "accepted " << c.seed;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
  }
  EXPECT_THROW(GatewayServer(TestOptions(":memory:", path + ".missing")), std::runtime_error);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace gateway::test
