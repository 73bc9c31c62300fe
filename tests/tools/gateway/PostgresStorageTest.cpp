/*
 * Checks that two gateways sharing one PostgreSQL database behave as one service. The suite starts
 * a single server; each test gets two new gateways on it, one connected over TCP and one through
 * the Unix socket. Most tests write or change something through one gateway and look at it through
 * the other, often after the other has already handled the same token, so that remembered data has
 * to give way to the database. One test leaves the gateways aside and uses the database class
 * directly, to check transactions.
 */
#include "GatewayTestSupport.h"
#include "PostgresDatabase.h"
#include "PostgresServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

namespace gateway::test {
namespace {

using nlohmann::json;

// Two gateways on one PostgreSQL database, as a deployment past one machine. The server is the
// suite's; each test uses players or keys of its own.
class GatewayPostgres : public ::testing::Test {
 protected:
  // The cluster lasts for the whole suite, so rows written by one test are still there in the
  // next. That is why the counter tests use different keys: "k", "killed", "sent" and "together".
  static void SetUpTestSuite() { postgres = std::make_unique<PostgresServer>(); }
  static void TearDownTestSuite() { postgres.reset(); }
  void SetUp() override {
    // Missing programs skip the test, but a server that is installed and didn't start fails it. In
    // both cases SetUp returns before the gateways exist and the test body does not run.
    if (!postgres->Installed()) GTEST_SKIP() << "the PostgreSQL server programs are not installed";
    ASSERT_TRUE(postgres->Running());
    first = std::make_unique<Gateway>(TestOptions(postgres->Uri()));
    // Its seed finds everything there already; it comes in through the socket, as one beside the server would.
    second = std::make_unique<Gateway>(TestOptions(postgres->SocketUri()));
  }

  static inline std::unique_ptr<PostgresServer> postgres;
  // The gateways belong to the fixture object, which is destroyed after each test, so they are
  // gone before the suite stops the server.
  std::unique_ptr<Gateway> first;
  std::unique_ptr<Gateway> second;
};

TEST_F(GatewayPostgres, WhatOneGatewayStoresAnotherServes) {
  Gateway& first = *this->first;
  Gateway& second = *this->second;

  // The token is issued by the first gateway and used on the second without signing in again.
  const std::string token = first.Token("alice");
  ASSERT_EQ(first.Call("AppState", "saveAppState",
                       {{"token", token}, {"slotNumber", 1}, {"metaData", "m"}, {"data", {{{"name", "s"}, {"state", "kept"}}}}})
                .data["status"],
            "ok");
  // "a2VwdA==" is "kept" in base64, the form in which states are returned.
  EXPECT_EQ(second.Call("AppState", "loadAppState", {{"token", token}, {"slotNumber", 1}, {"resourceName", "s"}})
                .data["state"],
            "a2VwdA==");
  EXPECT_EQ(second.Call("AppConfig", "getAppConfig", {{"token", token}}).data["player"]["nick"], "alice");
  ASSERT_EQ(second.Call("AppState", "saveAppState",
                        {{"token", token}, {"slotNumber", 1}, {"metaData", "n"}, {"data", {{{"name", "t"}, {"state", "new"}}}}})
                .data["status"],
            "ok");
  EXPECT_EQ(first.Call("AppState", "loadAppState", {{"token", token}, {"slotNumber", 1}, {"resourceName", "s"}})
                .data["state"],
            "");  // a save replaces the whole slot

  const std::int32_t ticket = first.Ticket(token);
  // The signature is the ticket XOR the key, plus `by`, so it has to be computed again for each
  // amount.
  const auto increment = [&](Gateway& gateway, int by) {
    return gateway.Call("Metric", "incrementCounter",
                        {{"key", "k"}, {"increment", by}, {"signature", (ticket ^ kDefaultCounterSignatureKey) + by},
                         {"token", token}})
        .data["count"];
  };
  EXPECT_EQ(increment(first, 3), 3);
  // The second gateway adds to the stored 3, giving 7; a count kept separately in each gateway
  // would give 4.
  EXPECT_EQ(increment(second, 4), 7);

  // The first gateway reads the ranking while it is empty. If it kept that answer, the check after
  // the second gateway's save would fail.
  EXPECT_EQ(first.Call("Ranking", "getRanking", {{"token", token}}).data["ranking"], json::array());
  EXPECT_EQ(second.Call("Ranking", "saveRank",
                        {{"token", token}, {"slotNumber", 0}, {"score", 40}, {"time", 0}, {"finished", true},
                         {"answer", ""}, {"level", 0}})
                .data["credit"],
            40);
  EXPECT_EQ(first.Call("Ranking", "getRanking", {{"token", token}}).data["ranking"][0]["nick"], "alice");
  EXPECT_EQ(first.Call("Token", "killToken", {{"token", token}}).data["tokenStatus"], "killed");
  // The second gateway has served this token several times by now and must still notice that the
  // first one killed it.
  EXPECT_EQ(second.Call("Token", "getStatus", {{"token", token}}).data["tokenStatus"], "dead");
}

// Each gateway keeps the applications it has read; one added later through another gateway serves
// through them all, whether a request names its UUID or a token of it.
TEST_F(GatewayPostgres, AnApplicationAddedThroughOneGatewayServesThroughTheOthers) {
  // Both gateways serve a request before the new application exists, so it can't be among the
  // applications they have read up to then.
  EXPECT_FALSE(first->Token("alice").empty());
  EXPECT_FALSE(second->Token("alice").empty());
  const std::string app = "5c6d7e8f-9a0b-4c1d-8e2f-3a4b5c6d7e8f";
  const std::string seed = TempPath("gateway-added-app.json");
  // The seed lists no players; alice and bob are already in the shared database. The temporary
  // stream closes with this statement, so the file is complete before the next gateway reads it.
  std::ofstream(seed) << nlohmann::json{{"applications",
                                         {{{"uuid", app},
                                           {"name", "Added Game"},
                                           {"version", "1.0"},
                                           {"deploymentType", "TEST"},
                                           {"saveStateEnabled", true},
                                           {"saveScoreEnabled", true},
                                           {"saveStateMaxSlots", 3},
                                           {"urnServiceUrl", ""},
                                           {"appUrnPath", "apps/added/"}}}}};
  Gateway adder(TestOptions(postgres->Uri(), seed));

  // The token comes from the adding gateway, so the second gateway first meets the application
  // through a token.
  const std::string token = adder.Token("alice", app);
  const Answer config = second->Call("AppConfig", "getAppConfig", {{"token", token}});
  EXPECT_EQ(config.data["application"]["name"], "Added Game");
  EXPECT_EQ(config.data["application"]["saveStateMaxSlots"], 3);
  EXPECT_EQ(second->Call("AppState", "saveAppState",
                         {{"token", token}, {"slotNumber", 2}, {"metaData", ""}, {"data", json::array()}})
                .data["status"],
            "ok");
  // The first gateway meets the application the other way, by its UUID when it creates a token for
  // it.
  EXPECT_FALSE(first->Token("bob", app).empty());
}

// A gateway remembers a token it found live, but a save through it still checks the token: one
// killed or signed over to another player through the other gateway saves nothing of the old
// session.
TEST_F(GatewayPostgres, ASaveThroughATokenChangedByTheOtherGatewayFollowsTheChange) {
  // The state text also serves as the metadata, and the slot is the same throughout, so saves
  // differ only in the token and the text.
  const auto save = [](Gateway& gateway, const std::string& token, const std::string& state) {
    const json states = {{{"name", "s"}, {"state", state}}};
    return gateway
        .Call("AppState", "saveAppState", {{"token", token}, {"slotNumber", 1}, {"metaData", state}, {"data", states}})
        .data;
  };
  const auto load = [](Gateway& gateway, const std::string& token) {
    return gateway.Call("AppState", "loadAppState", {{"token", token}, {"slotNumber", 1}, {"resourceName", "s"}})
        .data["state"];
  };
  const std::string alice = first->Token("alice");
  ASSERT_EQ(save(*first, alice, "a1")["status"], "ok");
  // By the second save the first gateway has already found this token live, which is the condition
  // the test is about.
  ASSERT_EQ(save(*first, alice, "a2")["status"], "ok");

  // A second session of alice writes to the same slot, so "a3" replaces "a2". The login through
  // the second gateway then turns this token into bob's.
  const std::string switched = first->Token("alice");
  ASSERT_EQ(save(*first, switched, "a3")["status"], "ok");
  ASSERT_EQ(second->Call("Token", "login",
                         {{"token", switched}, {"login", "bob"}, {"password", SeedPassword(kTestSeed, "bob")}})
                .data["status"],
            "ok");
  // The save goes through the gateway that last saw the token as alice's. It must land in bob's
  // slot: if it landed in alice's, the next check would find "b1" there.
  ASSERT_EQ(save(*first, switched, "b1")["status"], "ok");
  EXPECT_EQ(load(*second, alice), "YTM=");  // alice's slot kept her last save
  // "YjE=" is "b1" in base64, and "YTM=" is "a3".
  EXPECT_EQ(load(*second, switched), "YjE=");

  ASSERT_EQ(second->Call("Token", "killToken", {{"token", alice}}).data["tokenStatus"], "killed");
  const json refused = save(*first, alice, "a4");
  EXPECT_EQ(refused["status"], "ERROR");
  EXPECT_EQ(refused["message"], "the token is not live");
  EXPECT_EQ(load(*second, switched), "YjE=");
  // A new token is needed to look at alice's slot because her earlier one was killed. The refused
  // "a4" must not have replaced "a3".
  EXPECT_EQ(load(*first, first->Token("alice")), "YTM=");
}

TEST_F(GatewayPostgres, AnIncrementThroughATokenKilledThroughTheOtherGatewayCountsNothing) {
  const std::string token = first->Token("bob");
  const std::int32_t ticket = first->Ticket(token);
  const auto increment = [&] {
    return first->Call("Metric", "incrementCounter",
                       {{"key", "killed"}, {"increment", 2}, {"signature", (ticket ^ kDefaultCounterSignatureKey) + 2},
                        {"token", token}})
        .data;
  };
  ASSERT_EQ(increment()["count"], 2);
  // The second increment goes through a token the first gateway has already accepted, so a
  // remembered answer is in play when the token is killed.
  ASSERT_EQ(increment()["count"], 4);
  ASSERT_EQ(second->Call("Token", "killToken", {{"token", token}}).data["tokenStatus"], "killed");
  const json refused = increment();
  EXPECT_EQ(refused["status"], "ERROR");
  EXPECT_EQ(refused["message"], "the token is not live");
  // The counter belongs to the application and not to the token, so a new session can read it: 2 +
  // 2 = 4, without the refused increment.
  const std::string another = second->Token("bob");
  EXPECT_EQ(second->Call("Metric", "getCounter", {{"token", another}, {"key", "killed"}}).data["count"], 4);
}

// A transaction's statements go with its commit; when one of them fails, none stays and the
// connection serves on.
TEST_F(GatewayPostgres, ATransactionFailingAtItsCommitLeavesNothing) {
  PostgresDatabase db(postgres->Uri());
  // Counts the rows with the key "sent", not the value in the `count` column, so 0 or 1 tells
  // whether the insert stayed.
  const auto count = [&] {
    Statement row = db.Query("SELECT count(*) FROM counters WHERE key = ?", "sent");
    row.Step();
    return row.Int(0);
  };
  {
    Transaction transaction(db);
    // `min(id)` picks an application that exists without the test knowing its id. Send does not
    // wait for the answer, so a failure shows up later.
    db.Query("INSERT INTO counters (application_id, key, count) SELECT min(id), ?, 1 FROM applications", "sent").Send();
    // No player or application has the id -1, so the database rejects this row. The error surfaces
    // at Commit, and the valid insert before it must disappear as well.
    db.Query("INSERT INTO states (player_id, application_id, slot_number, name, state) VALUES (?, ?, ?, ?, ?)", -1,
             -1, 0, "no such slot", "")
        .Send();
    EXPECT_THROW(transaction.Commit(), DatabaseError);
  }
  EXPECT_EQ(count(), 0);
  {
    // The same insert is repeated on the same connection, which shows that the failed transaction
    // has left neither the row nor a broken state behind.
    Transaction transaction(db);
    db.Query("INSERT INTO counters (application_id, key, count) SELECT min(id), ?, 1 FROM applications", "sent").Send();
    EXPECT_EQ(count(), 1);  // a statement that needs its answer goes after those sent before it
    transaction.Commit();
  }
  EXPECT_EQ(count(), 1);
}

// Increments sent at once through both gateways all count, and each answer is a count of its own,
// as if they had been written one by one.
TEST_F(GatewayPostgres, IncrementsAtOnceThroughBothGatewaysEachGetACountOfTheirOwn) {
  constexpr int kThreads = 8;
  constexpr int kEach = 25;
  const std::string token = first->Token("bob");
  const std::int32_t ticket = first->Ticket(token);
  // Each thread appends to its own vector, so the answers need no lock.
  std::vector<std::vector<int>> counts(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Even threads use the first gateway and odd ones the second, so four threads work on each
      // with the same token.
      Gateway& gateway = t % 2 == 0 ? *first : *second;
      for (int i = 0; i < kEach; ++i) {
        const Answer answer = gateway.Call(
            "Metric", "incrementCounter",
            {{"key", "together"}, {"increment", 1}, {"signature", (ticket ^ kDefaultCounterSignatureKey) + 1},
             {"token", token}});
        // An answer without a count is recorded as -1, which can't occur in the expected list and
        // so fails the comparison.
        counts[t].push_back(answer.data.value("count", -1));
      }
    });
  }
  for (auto& thread : threads) thread.join();
  std::vector<int> all;
  for (const auto& mine : counts) {
    // A thread sends its next increment only after the previous answer, so its own counts must
    // rise even while other threads' increments come in between.
    EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end()));
    all.insert(all.end(), mine.begin(), mine.end());
  }
  std::sort(all.begin(), all.end());
  std::vector<int> expected(kThreads * kEach);
  // 8 threads with 25 increments each must yield the numbers 1 to 200 exactly once. A lost
  // increment or an answer given twice would leave a gap or a duplicate in the sorted list.
  for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i) + 1;
  EXPECT_EQ(all, expected);
  EXPECT_EQ(second->Call("Metric", "getCounter", {{"token", token}, {"key", "together"}}).data["count"],
            kThreads * kEach);
}

}  // namespace
}  // namespace gateway::test
