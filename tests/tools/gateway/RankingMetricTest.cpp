/*
 * Drives the Ranking and Metric services through gateway calls and checks CounterSignature
 * directly. Scores are kept per player and slot; the sum of a player's best ones comes back as
 * credit. Counter changes must carry a signature computed from the token's ticket, a shared key
 * and the increment, so the fixture obtains a token first and its ticket second. Much of the
 * checking sits at the limits of a signed 32-bit integer, where credit is capped, signatures wrap
 * and counts are refused.
 */
#include "CounterSignature.h"
#include "GatewayTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace gateway::test {
namespace {

using nlohmann::json;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

json Rank(const std::string& token, int slot, int score) {
  // What the client always sends besides slot and score.
  return {{"token", token}, {"slotNumber", slot}, {"score", score}, {"time", 0}, {"finished", false},
          {"answer", ""}, {"level", 0}};
}

// The steps build on each other: slot 0 gives 250, slot 1 adds 100 for 350, a 50 in slot 0 changes
// nothing, and a 300 there replaces the 250 for 400. Bob's sum is separate and starts at his own
// 275.
TEST(GatewayRanking, CreditIsTheSumOfTheBestScorePerSlot) {
  Gateway gateway;
  const std::string alice = gateway.Token("alice");
  const std::string bob = gateway.Token("bob");
  const auto credit = [&](const std::string& token, int slot, int score) {
    const Answer answer = gateway.Call("Ranking", "saveRank", Rank(token, slot, score));
    EXPECT_EQ(answer.data["status"], "ok");
    return answer.data["credit"];
  };
  EXPECT_EQ(credit(alice, 0, 250), 250);
  EXPECT_EQ(credit(alice, 1, 100), 350);
  EXPECT_EQ(credit(alice, 0, 50), 350);  // a worse score keeps the best one
  EXPECT_EQ(credit(alice, 0, 300), 400);
  EXPECT_EQ(credit(bob, 0, 275), 275);

  // A token without a player may read the ranking, though it may not save to it. There is one row
  // per player and slot, highest score first, so alice appears twice with bob's 275 between her
  // 300 and 100.
  const Answer ranking = gateway.Call("Ranking", "getRanking", {{"token", gateway.Token("")}});
  EXPECT_EQ(ranking.data["status"], "ok");
  EXPECT_EQ(ranking.data["ranking"],
            (json{{{"position", 1}, {"nick", "alice"}, {"slotNumber", 0}, {"score", 300}},
                  {{"position", 2}, {"nick", "bob"}, {"slotNumber", 0}, {"score", 275}},
                  {{"position", 3}, {"nick", "alice"}, {"slotNumber", 1}, {"score", 100}}}));
}

TEST(GatewayRanking, CreditStaysInTheClientsIntegerRange) {
  Gateway gateway;
  const std::string alice = gateway.Token("alice");
  gateway.Call("Ranking", "saveRank", Rank(alice, 0, kMax));
  // Two maximal scores add up to 4294967294. The credit stops at 2147483647; cut to 32 bits it
  // would have turned into -2.
  EXPECT_EQ(gateway.Call("Ranking", "saveRank", Rank(alice, 1, kMax)).data["credit"], kMax);
}

TEST(GatewayRanking, RefusedWithoutPlayerOrWhenScoresAreOff) {
  Gateway gateway;
  // Three separate reasons to refuse: a token with no player, a signed-in player in the
  // application that does not take scores, and a token that was never issued.
  for (const std::string& token : {gateway.Token(""), gateway.Token("alice", kReadOnlyApp), std::string("x")}) {
    const Answer answer = gateway.Call("Ranking", "saveRank", Rank(token, 0, 10));
    EXPECT_EQ(answer.data["status"], "ERROR");
    EXPECT_FALSE(answer.data.contains("credit"));
  }
  EXPECT_EQ(gateway.Call("Ranking", "getRanking", {{"token", "x"}}).data["status"], "ERROR");
}

// One player cannot fill the whole ranking from slots the application does not have.
TEST(GatewayRanking, OnlyTheApplicationsSlotsRank) {
  Gateway gateway;
  const std::string alice = gateway.Token("alice");
  // The test application has two slots, 0 and 1, so 2 is the first number past the end and -1 the
  // last one before the start.
  for (const int slot : {-1, 2, 99}) {
    EXPECT_EQ(gateway.Call("Ranking", "saveRank", Rank(alice, slot, 10)).data["message"],
              "the slot number is out of range")
        << slot;
  }
  EXPECT_EQ(gateway.Call("Ranking", "getRanking", {{"token", alice}}).data["ranking"], json::array());
}

// The signature is (first XOR second) + increment, kept to 32 bits. An increment of 0 shows the
// XOR alone: 0x0F0F0F0F with 0x00FF00FF gives 0x0FF00FF0. Signed overflow is undefined in C++, so
// the wrapping must not rely on a plain signed addition.
TEST(GatewayCounterSignature, WrapsAroundIn32Bits) {
  EXPECT_EQ(CounterSignature(0, kMax, 1), kMin);
  EXPECT_EQ(CounterSignature(kMax, 0, 1), kMin);
  EXPECT_EQ(CounterSignature(0x0F0F0F0F, 0x00FF00FF, 0), 0x0FF00FF0);
  EXPECT_EQ(CounterSignature(0x0F0F0F0F, 0x00FF00FF, -16), 0x0FF00FF0 - 16);
  EXPECT_EQ(CounterSignature(-1, 0, kMin), kMax);  // 0xFFFFFFFF + 0x80000000
}

class GatewayMetric : public ::testing::Test {
 protected:
  Answer Increment(const std::string& key, std::int32_t increment, std::int64_t signature) {
    return gateway.Call("Metric", "incrementCounter",
                        {{"key", key}, {"increment", increment}, {"signature", signature}, {"token", token}});
  }
  // The counter's key and its current value are not part of the signature. That is why one
  // signature stays good for repeated calls with the same increment.
  std::int32_t Signature(std::int32_t increment) {
    return CounterSignature(ticket, kDefaultCounterSignatureKey, increment);
  }
  json Count(const std::string& key) {
    return gateway.Call("Metric", "getCounter", {{"token", token}, {"key", key}}).data;
  }

  // Members are initialised in the order they are declared, and each of the next two needs the
  // ones before it: the token comes from the gateway and the ticket from the token. Keep this
  // order.
  Gateway gateway;
  std::string token = gateway.Token("");
  std::int32_t ticket = gateway.Ticket(token);
};

TEST_F(GatewayMetric, IncrementsWithARightSignatureOnly) {
  // A counter nobody has touched reads as 0 with status ok, not as an error.
  EXPECT_EQ(Count("plays"), (json{{"status", "ok"}, {"key", "plays"}, {"count", 0}}));
  EXPECT_EQ(Increment("plays", 5, Signature(5)).data,
            (json{{"status", "ok"}, {"code", "incremented"}, {"count", 5}}));
  EXPECT_EQ(Increment("plays", 5, Signature(5)).data["count"], 10);  // same signature for the same increment
  EXPECT_EQ(Increment("plays", -3, Signature(-3)).data["count"], 7);

  // First a signature for 6 is sent with an increment of 5, then a correct one with its lowest bit
  // flipped. The count of 7 read afterwards shows that refused calls changed nothing.
  EXPECT_EQ(Increment("plays", 5, Signature(6)).data, (json{{"status", "ERROR"}, {"code", "invalid_signature"}}));
  EXPECT_EQ(Increment("plays", 5, Signature(5) ^ 1).data["code"], "invalid_signature");
  EXPECT_EQ(Count("plays")["count"], 7);
  EXPECT_EQ(Count("other")["count"], 0);
}

TEST_F(GatewayMetric, RefusesCountsBeyondTheClientsRangeAndEmptyKeys) {
  // This one asserts because the next step only means something with the counter already at its
  // limit. The increment of 1 is signed correctly, so the refusal comes from the range and not
  // from the signature.
  ASSERT_EQ(Increment("big", kMax, Signature(kMax)).data["count"], kMax);
  EXPECT_EQ(Increment("big", 1, Signature(1)).data, (json{{"status", "ERROR"}, {"code", "out_of_range"}}));
  EXPECT_EQ(Count("big")["count"], kMax);
  EXPECT_EQ(Increment("", 1, Signature(1)).data["status"], "ERROR");
  EXPECT_EQ(gateway.Call("Metric", "getCounter", {{"token", "x"}, {"key", "big"}}).data["status"], "ERROR");
}

// The client's sum wraps: with ticket XOR key = 2147483647 and an increment of 1 it sends
// -2147483648. The key is chosen to make that so for a token made by an earlier run on the same file.
TEST(GatewayMetricWrap, SignatureOfMaxPlusOneIsMin) {
  const std::string path = TempPath("gateway-wrap.sqlite");
  std::string token;
  std::int32_t ticket = 0;
  {
    // The inner scope closes the first gateway before the second opens the same file. Its token
    // stays valid because it is stored there.
    Gateway first(TestOptions(path));
    token = first.Token("");
    ticket = first.Ticket(token);
  }
  GatewayOptions options = TestOptions(path);
  // XOR undoes itself: ticket ^ (ticket ^ kMax) is kMax for whatever ticket was drawn. With ticket
  // 5 the key is 2147483642, and 5 ^ 2147483642 is 2147483647.
  options.counterSignatureKey = ticket ^ kMax;
  Gateway gateway(options);
  const auto increment = [&](std::int64_t signature) {
    return gateway
        .Call("Metric", "incrementCounter", {{"key", "k"}, {"increment", 1}, {"signature", signature}, {"token", token}})
        .data["status"];
  };
  EXPECT_EQ(increment(std::int64_t{kMax} + 1), "ERROR");  // the unwrapped sum is no 32-bit integer
  EXPECT_EQ(increment(kMin), "ok");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace gateway::test
