// What goes over the wire, byte for byte.
#include <array>

#include "engine/services/Json.h"
#include "network/AppState.h"
#include "network/Metric.h"
#include "NetworkFixture.h"
#include "network/Ranking.h"
#include "network/RankingRecords.h"
#include "network/RestAPI.h"
#include "ScriptedServer.h"

using namespace Orvane::Network;

namespace {

// Runs each call through the real core and curl client against a scripted local server, so the
// tests compare the bytes that were received rather than what a serializer claims to write. The
// server is a member and so is already listening when SetUp hands its address to the
// configuration; TearDown drops the client before the server is destroyed.
class RequestBytes : public nettest::NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        StartCore(Config(server.Host()));
        server.AnswerData(R"({"status":"ok"})");
    }
    void TearDown() override { NetworkFixture::TearDown(); }

    /// The body of the one request the call sends.
    std::string Sent(const std::function<void()>& call) {
        // Counting from here lets a test call Sent several times on one server, since the list of
        // received requests is never emptied.
        const size_t before = server.RequestCount();
        call();
        // The body may be read only after the transfer has ended. The count check then catches a
        // call that sends nothing as well as one that sends twice.
        EXPECT_TRUE(Settle());
        EXPECT_EQ(server.RequestCount(), before + 1);
        return server.Requests().back().body;
    }

    nettest::ScriptedServer server;
};

TEST_F(RequestBytes, GetRankingWithAnEmptyTokenIsTheWholeEnvelope) {
    EXPECT_EQ(Ranking_GetRanking::Request(std::string()),
              R"({"version":3,"headers":[],"bodies":[{"targetURI":"getRanking","responseURI":"/1","data":[{"token":""}]}]})");
    // The same text is checked twice: once as the request builder returns it, and once as it
    // arrives through the service, so a change made on the way to the socket would show.
    const std::string body = Sent([] { RestAPI::RankingService()->GetRanking(std::string()); });
    EXPECT_EQ(body, Ranking_GetRanking::Request(std::string()));
    const nettest::Received sent = server.Requests().back();
    EXPECT_EQ(sent.path, "/rest/Ranking/amfJson");
    EXPECT_EQ(sent.contentType, "application/json");
    // An absent token is written as the empty text too.
    EXPECT_EQ(Ranking_GetRanking::Request(std::nullopt), body);
}

// Only the slot, the score and the token come from the caller; time, finished, answer and level
// must still be written, with their zero, false or empty values.
TEST_F(RequestBytes, SaveRankFillsTheFixedFields) {
    EXPECT_EQ(Sent([] { RestAPI::RankingService()->SaveRank(1, 250, std::string("tk")); }),
              R"({"version":3,"headers":[],"bodies":[{"targetURI":"saveRank","responseURI":"/1","data":[)"
              R"({"token":"tk","slotNumber":1,"score":250,"time":0,"finished":false,"answer":"","level":0}]}]})");
}

TEST_F(RequestBytes, SaveAppStateCarriesStatesInOrderAndEscapedUnchanged) {
    const std::array<Data::StateData, 2> two = {Data::StateData("first", "A"), Data::StateData("second", "B")};
    const std::string expectedTwo =
        R"({"version":3,"headers":[],"bodies":[{"targetURI":"saveAppState","responseURI":"/1","data":[)"
        R"({"token":"tk","slotNumber":2,"metaData":"meta","data":[{"name":"first","state":"A"},{"name":"second","state":"B"}]}]}]})";
    EXPECT_EQ(Sent([&] { RestAPI::AppStateService()->SaveAppState(2, std::string("meta"), two, std::string("tk")); }),
              expectedTwo);
    // The array and the vector must give identical bytes, so the choice of container has no effect
    // on the wire.
    const std::vector<Data::StateData> asList(two.begin(), two.end());
    EXPECT_EQ(Sent([&] { RestAPI::AppStateService()->SaveAppState(2, std::string("meta"), asList, std::string("tk")); }),
              expectedTwo);

    // Mixes quotes, a backslash already in front of a quote, LF, CRLF and a tab: each needs its
    // own JSON escape, and the existing backslash must itself be doubled.
    const std::string tricky = "{\"quote\":\"she said \\\"hi\\\"\"}\nline two\r\n\ttab";
    const std::string body = Sent([&] {
        RestAPI::AppStateService()->SaveAppState(0, std::string("metadata"), Data::StateData("saved_state", tricky),
                                                 std::string("tk"));
    });
    EXPECT_NE(body.find(R"("state":"{\"quote\":\"she said \\\"hi\\\"\"}\nline two\r\n\ttab")"), std::string::npos)
        << body;
    // Parsing the body back proves the round trip: the escaped text must decode to exactly the
    // string that was passed in.
    const auto parsed = engine::Json::Parse(body, engine::Json::AnswerLimits);
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["bodies"][0]["data"][0]["data"][0]["state"], tricky);
}

TEST_F(RequestBytes, IncrementCounterSignsWithTheTicketAndWrapsAt32Bits) {
    const int32_t key = RestAPI::Settings.counterSignatureKey;
    auto signatureSent = [&](int32_t increment) {
        const std::string body =
            Sent([&] { RestAPI::MetricService()->IncrementCounter(std::string("teamScore.red"), increment, std::string("tk")); });
        const auto parsed = engine::Json::Parse(body, engine::Json::AnswerLimits);
        // Read as 64 bits, so a sum sent without wrapping would appear as 2147483648 instead of
        // being cut down to the expected value.
        return (*parsed)["bodies"][0]["data"][0]["signature"].get<int64_t>();
    };
    // XOR with the same key cancels out, so the signed base is 2147483647 whatever the key is.
    // Adding 1 wraps to -2147483648, while adding -5 stays in range at 2147483642.
    RestAPI::SessionTicket = 2147483647 ^ key;
    EXPECT_EQ(signatureSent(1), -2147483648LL);
    EXPECT_EQ(signatureSent(1), -2147483648LL);  // the same ticket, the same signature
    EXPECT_EQ(signatureSent(-5), 2147483647LL - 5);
    RestAPI::SessionTicket = 12345;
    EXPECT_EQ(signatureSent(3), static_cast<int64_t>((12345 ^ key) + 3));

    // The signature depends on the key, so the text before it and the text after it are searched
    // for separately.
    const std::string body = server.Requests().back().body;
    EXPECT_NE(body.find(R"({"key":"teamScore.red","increment":3,"signature":)"), std::string::npos) << body;
    EXPECT_NE(body.find(R"(,"token":"tk"}]}]})"), std::string::npos) << body;
}

}  // namespace
