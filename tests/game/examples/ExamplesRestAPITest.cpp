// The exerciser on the save manager's object: it logs each request and outcome and starts
// nothing more.
#include "engine/core/GameObject.h"
#include "examples/ExamplesRestAPI.h"
#include "NetworkFixture.h"
#include "network/RestAPI.h"
#include "ScriptedServer.h"

namespace {

class Exerciser : public nettest::NetworkFixture {};

// The match is exact and case-sensitive: "Ok" gets its own colour without bold, while "ok" falls
// through to the bold blue used for other words.
TEST_F(Exerciser, StatusWordsAreColouredAndAnyOtherWordIsBoldBlue) {
    using Game::ExamplesRestAPI;
    EXPECT_EQ(ExamplesRestAPI::ColorIt("Ok"), "<color=#A6AE3A>Ok</color>");
    EXPECT_EQ(ExamplesRestAPI::ColorIt("Error"), "<color=#E34444>Error</color>");
    EXPECT_EQ(ExamplesRestAPI::ColorIt("NetworkError"), "<color=#F46C30>NetworkError</color>");
    EXPECT_EQ(ExamplesRestAPI::ColorIt("HttpError"), "<color=#FFA300>HttpError</color>");
    EXPECT_EQ(ExamplesRestAPI::ColorIt("ok"), "<b><color=#4B88CF>ok</color></b>");
    EXPECT_EQ(ExamplesRestAPI::ColorIt("Finish"), "<b><color=#4B88CF>Finish</color></b>");
}

TEST_F(Exerciser, ASaveAndARemoveLogTheirOutcomeWhateverItIs) {
    nettest::ScriptedServer server;
    StartCore(Config(server.Host()));
    auto& exerciser = engine::GameObject::Create("GameDataManager").AddComponent<Game::ExamplesRestAPI>();
    // A new component has no test chosen, so the request counts below come from the explicit calls
    // alone.
    EXPECT_EQ(exerciser.Service, Game::ExamplesRestAPI::TestService::Disabled);

    // The request itself succeeds with code 200 and the body reports the error. The outcome must
    // follow the body, so the event status is Error and not HttpError.
    server.AnswerData(R"({"status":"ERROR"})");
    exerciser.SaveAppState(0, "metadata", "saved_state", R"({"a":1})", std::string("secret-token"));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.Contains(R"(AppState: SaveAppState slotNumber: 0, metaData: metadata, stateName: saved_state, state: {"a":1})"));
    EXPECT_TRUE(log.Contains("AppState: SaveAppStateHandler eventStatus: Error, status: ERROR, code: 200, error: "));
    EXPECT_EQ(server.RequestCount(), 1u);

    // Here the HTTP code is the failure, which gives the other kind of outcome: HttpError with
    // code 500.
    server.Answer({500, "{}"});
    exerciser.RemoveAppState(0, std::string("secret-token"));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.Contains("AppState: RemoveAppState"));
    EXPECT_TRUE(log.AnyContains("AppState: RemoveAppStateHandler eventStatus: HttpError, status: Http error, code: 500, error: "));
    // The last line is compared with its colour tags, which are part of what the exerciser writes.
    // A removal closes with Finish even when it failed.
    const std::vector<engine::LogLine> lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().text, "<b><color=#4B88CF>Finish</color></b>");

    // Each handler answered once and left: a further answer reaches nobody.
    server.AnswerData(R"({"status":"ok"})");
    log.Clear();
    // A handler left over from the first save would log this answer a second time. Two lines are
    // expected, the request and one outcome, and the server's total rises from two to three.
    exerciser.SaveAppState(1, "m", "n", "s", std::string("secret-token"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(log.Texts().size(), 2u);
    EXPECT_EQ(server.RequestCount(), 3u);
    // The token goes in as an argument of the call, but the logged request must leave it out.
    for (const std::string& line : log.Texts()) EXPECT_EQ(line.find("secret-token"), std::string::npos) << line;
}

}  // namespace
