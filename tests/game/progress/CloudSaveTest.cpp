// A signed-in player's progress in slot 0: what the home screen offers, what finishing a level
// and a reset do to the slot, and that the local save file is left alone meanwhile.
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/ServerCommunication.h"
#include "network/AppState.h"
#include "GatewayFixture.h"
#include "network/RestAPI.h"
#include "ScriptedServer.h"
#include "network/events/AppStateEvents.h"
#include "scenes/HomeScene.h"

using namespace Orvane::Network;
using namespace Orvane::Network::Events;
using engine::GameObject;

namespace {

constexpr const char* kLocalSave = R"({"levelsAreFinished":[false,false,false,true],"offenderWasSelected":false,"bonusIntroWasPlayed":false})";

class CloudSave : public nettest::GatewayFixture {
protected:
    void SetUp() override {
        GameData::ResetForTests();
        ServerCommunication::asyncLoadCallback = nullptr;
        GatewayFixture::SetUp();
        engine::Resources::SetRoot(PD_ASSETS_DIR);
    }

    /// The opening scene with the core and the save manager, the real home screen, and a marker
    /// for every scene the home screen may open.
    void StartGame(const std::string& gateway) {
        auto config = Config(gateway);
        host->world.AddSceneToBuild("0 Opening", [config](engine::Scene&) {
            GameObject::Create("Tamble").AddComponent<Orvane::Core::Tamble>().applicationConfig = config;
            auto& manager = GameObject::Create(GameDataManager::ObjectName).AddComponent<GameDataManager>();
            manager.levelCount = 4;
            manager.bonusLevels = 1;
        });
        host->world.AddSceneToBuild("1 Home", BuildHomeScene);
        for (const char* name : {"2 Intro", "2 LevelSelect", "4 OffenderSelect", "5 LevelSelectWithBonuses"}) {
            host->world.AddSceneToBuild(name, [](engine::Scene&) {});
        }
        host->world.LoadScene(0);
        host->Step(3);
    }

    GameDataManager& Manager() { return *GameDataManager::Instance(); }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name; }
    bool Shown(const char* name) const { return GameObject::Find(name) != nullptr; }

    /// Opens "1 Home" and waits until it shows a button set.
    void OpenHome() {
        host->world.LoadScene("1 Home");
        host->Step(2);
        ASSERT_TRUE(Pump([this] { return Shown("ScreenButtonsWithState") || Shown("ScreenButtonsWithoutState"); }));
    }

    std::optional<std::string> LocalFile() {
        std::ifstream file(dataFolder / GameDataManager::SaveFileName);
        if (!file) return std::nullopt;
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void WriteLocalFile(const std::string& text) { std::ofstream(dataFolder / GameDataManager::SaveFileName) << text; }

    std::optional<std::string> Slot() {
        auto loaded = Await<AppState_LoadAppStateEvent>(
            [] { RestAPI::AppStateService()->LoadAppState(0, std::string("saved_state"), RestAPI::Token); });
        return loaded.state;
    }
};

TEST_F(CloudSave, FinishingALevelWritesTheSlotAndTheHomeScreenContinuesFromIt) {
    WriteLocalFile(kLocalSave);
    StartGame(gatewayHost);  // the first home screen reads the local file: nobody is signed in yet
    SignIn();
    GameData::ResetGameData();
    OpenHome();
    EXPECT_TRUE(Shown("ScreenButtonsWithoutState"));  // no slot yet
    EXPECT_FALSE(Shown("ScreenButtonsWithState"));

    GameData::SetLastPlayedLevel(1);
    GameData::SetLevelAsFinished();
    log.Clear();
    Manager().SaveData();
    ASSERT_TRUE(Pump([this] { return log.AnyContains("AppState: SaveAppStateHandler eventStatus: Ok"); }));
    EXPECT_TRUE(log.AnyContains("AppState: SaveAppState slotNumber: 0, metaData: metadata, stateName: saved_state, state: "
                                R"({"levelsAreFinished":[false,true,false,false])"));
    const std::string saved = R"({"levelsAreFinished":[false,true,false,false],"offenderWasSelected":false,"bonusIntroWasPlayed":false})";
    EXPECT_EQ(Slot(), saved);
    EXPECT_EQ(LocalFile(), kLocalSave);

    GameData::ResetGameData();
    log.Clear();
    host->world.LoadScene("1 Home");
    host->Step();  // the home screen starts and asks; its answer can come no earlier than next frame
    ASSERT_TRUE(Shown("HomeScreenController"));
    EXPECT_FALSE(Shown("ScreenButtonsWithState"));  // waiting for the cloud
    EXPECT_FALSE(Shown("ScreenButtonsWithoutState"));
    ASSERT_TRUE(Pump([this] { return Shown("ScreenButtonsWithState"); }));
    EXPECT_TRUE(GameData::IsLevelFinished(1));
    EXPECT_FALSE(GameData::IsLevelFinished(3));  // the local file was not read
    EXPECT_TRUE(log.Contains("LOADED GAME"));
    EXPECT_TRUE(log.Contains("Saved state je: True"));
    ExpectNoSecretInTheLogs({password, *RestAPI::Token, std::to_string(RestAPI::SwitchTokenKey()),
                             std::to_string(RestAPI::SessionTicket)});
}

TEST_F(CloudSave, AResetRemovesTheSlotAndTheNextHomeScreenOffersANewGameOnly) {
    WriteLocalFile(kLocalSave);
    StartGame(gatewayHost);
    SignIn();
    GameData::SetLastPlayedLevel(0);
    GameData::SetLevelAsFinished();
    Manager().WriteDataToServer();
    ASSERT_TRUE(Pump([this] { return log.AnyContains("SaveAppStateHandler eventStatus: Ok"); }));
    OpenHome();
    ASSERT_TRUE(Shown("ScreenButtonsWithState"));

    ASSERT_TRUE(host->Tap("NewGameButton2"));
    host->Step(2);
    ASSERT_TRUE(host->Tap("YesButton"));
    ASSERT_TRUE(Pump([this] { return log.AnyContains("Finish") && ActiveScene() == "2 Intro"; }));
    EXPECT_TRUE(log.Contains("Uzivatel je prihlasen"));
    EXPECT_TRUE(log.AnyContains("AppState: RemoveAppStateHandler eventStatus: Ok"));
    EXPECT_EQ(Slot(), "");
    EXPECT_EQ(LocalFile(), kLocalSave);

    OpenHome();
    EXPECT_TRUE(Shown("ScreenButtonsWithoutState"));
    EXPECT_TRUE(log.Contains("NO SAVED GAME"));
    ExpectNoSecretInTheLogs({password, *RestAPI::Token, std::to_string(RestAPI::SwitchTokenKey()),
                             std::to_string(RestAPI::SessionTicket)});
}

TEST_F(CloudSave, AnAnswerThatNeverComesStillGivesTheHomeScreenItsButtons) {
    nettest::ScriptedServer server;
    server.Answer({200, "", true});
    StartGame(server.Host());
    RestAPI::Settings.totalTimeoutSeconds = 0.3;
    RestAPI::UserLogged = true;
    log.Clear();
    OpenHome();
    EXPECT_TRUE(Shown("ScreenButtonsWithoutState"));
    EXPECT_TRUE(log.AnyContains("AppState: LoadAppStateHandler eventStatus: NetworkError"));
    EXPECT_TRUE(log.Contains("NO SAVED GAME"));
}

TEST_F(CloudSave, AnUnreadableSlotStillGivesTheHomeScreenItsButtons) {
    // A slot whose state is not Base64 raises no event at all; the screen stops waiting once the
    // exchange must have ended and goes on as without a saved game.
    nettest::ScriptedServer server;
    server.AnswerData(R"({"status":"ok","state":"not Base64!"})");
    StartGame(server.Host());
    RestAPI::Settings.totalTimeoutSeconds = 0.3;
    RestAPI::UserLogged = true;
    log.Clear();
    host->world.LoadScene("1 Home");
    host->Step(2);
    ASSERT_TRUE(Pump([&] { return server.RequestCount() > 0 && curl->ActiveCount() == 0; }));
    host->Step(2);
    EXPECT_FALSE(Shown("ScreenButtonsWithState") || Shown("ScreenButtonsWithoutState"));
    host->Advance(0.3 + 5);
    EXPECT_TRUE(Shown("ScreenButtonsWithoutState"));
    EXPECT_TRUE(log.Contains("The cloud save gave no readable answer; the home screen goes on without it"));
    EXPECT_TRUE(log.Contains("NO SAVED GAME"));
}

TEST_F(CloudSave, ANotSignedInLoadAnswersAtOnceWithoutARequest) {
    StartGame(gatewayHost);
    std::optional<bool> answer;
    ServerCommunication::ReadDataFromServer([&](bool loaded) { answer = loaded; });
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(log.Contains("CloudGameDataSync.LoadSerializedProgress() - USER NOT LOGGED"));
    EXPECT_EQ(curl->ActiveCount(), 0u);
}

}  // namespace
