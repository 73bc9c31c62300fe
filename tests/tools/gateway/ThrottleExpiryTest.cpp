/*
 * Runs gateways on a clock that moves only when the test says so, to check sign-in throttling and
 * token expiry to the millisecond without sleeping. The fixture owns the time and hands each
 * gateway a function that reads it. Steps within a test depend on all time advanced before them,
 * so inserting an Advance shifts every later check. The expiry test also opens the database file
 * afterwards to see what is really left in it.
 */
#include "GatewayTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>

namespace gateway::test {
namespace {

using nlohmann::json;

constexpr std::int64_t kStart = 1'800'000'000'000;

// A gateway on a clock the test moves.
class GatewayOnClock : public ::testing::Test {
 protected:
  // The clock captures the fixture, so a gateway must not outlive it; those here are locals of the
  // test bodies. The default path is SQLite's in-memory database, which leaves no file behind.
  GatewayOptions Options(std::string path = ":memory:") {
    GatewayOptions options = TestOptions(std::move(path));
    options.clock = [this] { return now.load(); };
    return options;
  }
  // Folds the answer into one string: "fail" is a rejected sign-in without a message, while "ERROR
  // wait" is an error answer that carries one, as given during a hold.
  std::string Login(Gateway& gateway, const std::string& token, const std::string& nick, const std::string& password) {
    const Answer answer = gateway.Call("Token", "login", {{"token", token}, {"login", nick}, {"password", password}});
    return answer.data["status"].get<std::string>() + (answer.data.contains("message") ? " wait" : "");
  }
  void Advance(std::int64_t ms) { now += ms; }

  // Atomic because the gateway may read the time on another thread while the test moves it.
  std::atomic<std::int64_t> now{kStart};
};

TEST_F(GatewayOnClock, FailedSignInsBackOffPerNickAndTheRightPasswordWaitsToo) {
  Gateway gateway(Options());
  const std::string token = gateway.Token("");
  const std::string right = SeedPassword(kTestSeed, "alice");
  // The fourth failure still answers "fail"; it starts the wait that the next attempt runs into.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Login(gateway, token, "alice", "guess"), "fail") << i;  // 3 free, then 1 s
  EXPECT_EQ(Login(gateway, token, "alice", right), "ERROR wait");
  Advance(1000);
  EXPECT_EQ(Login(gateway, token, "alice", "guess"), "fail");  // the next wait doubles
  // The second wait is 2000 ms, so at 1999 alice is still held and 1 ms later she is let in. The
  // refused attempt in between therefore does not prolong the wait.
  Advance(1999);
  EXPECT_EQ(Login(gateway, token, "alice", right), "ERROR wait");
  EXPECT_EQ(Login(gateway, token, "bob", SeedPassword(kTestSeed, "bob")), "ok");  // other nicks are not held
  Advance(1);
  EXPECT_EQ(Login(gateway, token, "alice", right), "ok");
  // Had the success not cleared the count, the first of these failures would start a new wait and
  // the second would be refused.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Login(gateway, token, "alice", "guess"), "fail") << i;  // counted afresh
}

TEST_F(GatewayOnClock, OneAddressTryingManyNicksIsHeldToo) {
  Gateway gateway(Options());
  const std::string token = gateway.Token("");
  // Twenty successes come first to show that they do not count against the address.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Login(gateway, token, "bob", SeedPassword(kTestSeed, "bob")), "ok") << i;
  // Each nick fails just once, well under its own limit, so only a count per address can cause the
  // hold. The eleventh failure starts it, and it stops alice although she has not failed at all.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(Login(gateway, token, "nick" + std::to_string(i), "guess"), "fail") << i;
  EXPECT_EQ(Login(gateway, token, "alice", SeedPassword(kTestSeed, "alice")), "ERROR wait");
  Advance(1000);
  EXPECT_EQ(Login(gateway, token, "alice", SeedPassword(kTestSeed, "alice")), "ok");
}

TEST_F(GatewayOnClock, TokensAndSwitchUserTokensExpireAndAreRemoved) {
  const std::string path = TempPath("gateway-expiry.sqlite");
  {
    // The limits come from the defaults in SessionLifetimes, so the test follows them if they
    // change. It needs the switch-user lifetime to be the longer one, or the later Advance would
    // go backwards.
    const SessionLifetimes lifetimes;
    Gateway gateway(Options(path));
    const std::string token = gateway.Token("alice");
    const std::string switchToken = gateway.Call("Token", "createSwitchUserToken", {{"token", token}, {"secret", 7}})
                                        .data["switchUserToken"]["token"];
    // The calling token is a parameter because the first token is dead long before the switch-user
    // token expires.
    const auto switchValid = [&](const std::string& live) {
      return gateway.Call("Token", "updateSwitchUserTokens",
                          {{"token", live}, {"clientIdHash", 7}, {"switchUserTokens", {switchToken}}})
          .data["switchUserTokens"][0];
    };
    // A token lives through the last millisecond before its lifetime and is dead exactly when its
    // age reaches it.
    Advance(lifetimes.tokenMs - 1);
    EXPECT_EQ(gateway.Call("Token", "getStatus", {{"token", token}}).data["tokenStatus"], "live");
    Advance(1);
    EXPECT_EQ(gateway.Call("Token", "getStatus", {{"token", token}}).data["tokenStatus"], "dead");
    EXPECT_EQ(gateway.Call("AppConfig", "getAppConfig", {{"token", token}}).data["status"], "ERROR");

    // The tokenMs already passed is subtracted, which puts the clock 1 ms before the switch-user
    // token's end.
    Advance(lifetimes.switchUserTokenMs - lifetimes.tokenMs - 1);
    EXPECT_EQ(switchValid(gateway.Token("")), "ok");
    Advance(1);
    EXPECT_EQ(switchValid(gateway.Token("")), "invalid");
    Advance(10 * 60 * 1000);  // the clean-up period
    gateway.Call("ServerStatus", "getServerStatus", json::object());
    // Stopped before the file is opened from outside the gateway.
    gateway.server->Stop();
  }
  // Only the two fresh tokens are still stored.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  const auto count = [&](const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    sqlite3_step(statement);
    const int rows = sqlite3_column_int(statement, 0);
    // An unfinalized statement would make sqlite3_close fail with SQLITE_BUSY.
    sqlite3_finalize(statement);
    return rows;
  };
  EXPECT_EQ(count("SELECT COUNT(*) FROM switch_user_tokens"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM tokens"), 2);
  sqlite3_close(db);
  // Mode 0600: only the owner may read or write the database.
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace gateway::test
