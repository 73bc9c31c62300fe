#include "GatewayTestSupport.h"
#include "PostgresServer.h"

#include <gtest/gtest.h>

namespace gateway::test {
namespace {

using nlohmann::json;

// Two gateways on one PostgreSQL database serve the same players, as a deployment past one machine.
TEST(GatewayPostgres, WhatOneGatewayStoresAnotherServes) {
  PostgresServer postgres;
  if (!postgres.Installed()) GTEST_SKIP() << "the PostgreSQL server programs are not installed";
  ASSERT_TRUE(postgres.Running());
  Gateway first(TestOptions(postgres.Uri()));
  Gateway second(TestOptions(postgres.Uri()));  // its seed finds everything there already

  const std::string token = first.Token("alice");
  ASSERT_EQ(first.Call("AppState", "saveAppState",
                       {{"token", token}, {"slotNumber", 1}, {"metaData", "m"}, {"data", {{{"name", "s"}, {"state", "kept"}}}}})
                .data["status"],
            "ok");
  EXPECT_EQ(second.Call("AppState", "loadAppState", {{"token", token}, {"slotNumber", 1}, {"resourceName", "s"}})
                .data["state"],
            "a2VwdA==");
  EXPECT_EQ(second.Call("AppConfig", "getAppConfig", {{"token", token}}).data["player"]["nick"], "alice");

  const std::int32_t ticket = first.Ticket(token);
  const auto increment = [&](Gateway& gateway, int by) {
    return gateway.Call("Metric", "incrementCounter",
                        {{"key", "k"}, {"increment", by}, {"signature", (ticket ^ kDefaultCounterSignatureKey) + by},
                         {"token", token}})
        .data["count"];
  };
  EXPECT_EQ(increment(first, 3), 3);
  EXPECT_EQ(increment(second, 4), 7);

  EXPECT_EQ(second.Call("Ranking", "saveRank",
                        {{"token", token}, {"slotNumber", 0}, {"score", 40}, {"time", 0}, {"finished", true},
                         {"answer", ""}, {"level", 0}})
                .data["credit"],
            40);
  EXPECT_EQ(first.Call("Ranking", "getRanking", {{"token", token}}).data["ranking"][0]["nick"], "alice");
  EXPECT_EQ(first.Call("Token", "killToken", {{"token", token}}).data["tokenStatus"], "killed");
  EXPECT_EQ(second.Call("Token", "getStatus", {{"token", token}}).data["tokenStatus"], "dead");
}

}  // namespace
}  // namespace gateway::test
