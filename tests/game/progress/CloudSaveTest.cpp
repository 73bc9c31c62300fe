// A signed-in player's progress in slot 0: what the home screen offers, what finishing a level
// and a reset do to the slot, and that the local save file is left alone meanwhile.
#include <fstream>
#include <sstream>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "game/progress/CloudSaveQueue.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/ServerCommunication.h"
#include "network/AppState.h"
#include "GatewayFixture.h"
#include "network/RestAPI.h"
#include "ScriptedServer.h"
#include "network/data/StateData.h"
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
        host->world.Loader().AddSceneToBuild("0 Opening", [config](engine::Scene&) {
            GameObject::Create("Tamble").AddComponent<Orvane::Core::Tamble>().applicationConfig = config;
            auto& manager = GameObject::Create(GameDataManager::ObjectName).AddComponent<GameDataManager>();
            manager.levelCount = 4;
            manager.bonusLevels = 1;
        });
        host->world.Loader().AddSceneToBuild("1 Home", BuildHomeScene);
        for (const char* name : {"2 Intro", "2 LevelSelect", "4 OffenderSelect", "5 LevelSelectWithBonuses"}) {
            host->world.Loader().AddSceneToBuild(name, [](engine::Scene&) {});
        }
        host->world.Loader().LoadScene(0);
        host->Step(3);
    }

    GameDataManager& Manager() { return *GameDataManager::Instance(); }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name; }
    bool Shown(const char* name) const { return GameObject::Find(name) != nullptr; }

    /// Opens "1 Home" and waits until it shows a button set. An offer of this device's progress
    /// (tested on its own) is declined.
    void OpenHome() {
        host->world.Loader().LoadScene("1 Home");
        host->Step(2);
        ASSERT_TRUE(Pump([this] { return Shown("MergeDialog") || Shown("ScreenButtonsWithState") || Shown("ScreenButtonsWithoutState"); }));
        if (Shown("MergeDialog")) {
            ASSERT_TRUE(host->Tap("NoButton"));
            host->Step(2);
        }
    }

    std::optional<std::string> LocalFile() {
        std::ifstream file(dataFolder / GameDataManager::SaveFileName);
        if (!file) return std::nullopt;
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void WriteLocalFile(const std::string& text) { std::ofstream(dataFolder / GameDataManager::SaveFileName) << text; }

    /// The home screen after a load that told nothing: a try-again, spoken, and play going on
    /// with what the device knows; never "no saved game".
    void ExpectCannotTell() {
        EXPECT_TRUE(Shown("CloudRetry"));
        EXPECT_FALSE(Shown("CloudWait"));
        EXPECT_TRUE(Shown("ScreenButtonsWithoutState"));
        EXPECT_FALSE(log.Contains("NO SAVED GAME"));
        EXPECT_TRUE(log.Contains("The cloud save cannot be read now; the game goes on with the progress kept here"));
        auto* narrator = GameObject::Find("SpeakingZumi")->GetComponent<engine::AudioSource>();
        ASSERT_TRUE(narrator && narrator->clip);
        EXPECT_EQ(narrator->clip->name, "zumi_cloudTryAgain");
    }

    /// The real gateway, the seed's player signed in, and level 0 saved in the slot.
    void SignedInWithLevelZeroInTheSlot() {
        StartGame(gatewayHost);
        SignIn();
        OpenHome();
        Finish(0);
        Manager().SaveData();
        ASSERT_TRUE(Pump([this] { return log.AnyContains("SaveAppStateHandler eventStatus: Ok"); }));
    }

    void Finish(int level) {
        GameData::SetLastPlayedLevel(level);
        GameData::SetLevelAsFinished();
    }

    std::string PendingFile() {
        std::ifstream file(dataFolder / CloudSaveQueue::PendingFileName);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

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
    host->world.Loader().LoadScene("1 Home");
    host->Step();  // the home screen starts and asks
    ASSERT_TRUE(Shown("HomeScreenController"));
    // A gateway on loopback may answer within this very frame; until it has, no button set shows.
    if (!log.AnyContains("Saved state je:")) {
        EXPECT_FALSE(Shown("ScreenButtonsWithState"));  // waiting for the cloud
        EXPECT_FALSE(Shown("ScreenButtonsWithoutState"));
    }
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

TEST_F(CloudSave, WhileTheGatewayIsAwayProgressStaysOnTheDeviceAndReachesTheSlotWhenItAnswers) {
    SignedInWithLevelZeroInTheSlot();

    const std::string gateway = RestAPI::Settings.testHost;
    RestAPI::Settings.testHost = "http://127.0.0.1:" + std::to_string(nettest::ClosedPort());
    Finish(1);
    log.Clear();
    Manager().SaveData();
    ASSERT_TRUE(Pump([this] { return log.AnyContains("it is kept on this device and sent again in 2 s"); }));
    EXPECT_NE(PendingFile().find(R"([true,true,false,false])"), std::string::npos) << PendingFile();

    // The home screen cannot read the slot: it says so and goes on with both levels.
    host->world.Loader().LoadScene("1 Home");
    ASSERT_TRUE(Pump([this] { return Shown("CloudRetry"); }));
    EXPECT_TRUE(Shown("ScreenButtonsWithState"));
    EXPECT_TRUE(GameData::IsLevelFinished(0) && GameData::IsLevelFinished(1));

    // The gateway is back: the next attempt reads the slot, merges and writes it.
    RestAPI::Settings.testHost = gateway;
    log.Clear();
    host->Advance(CloudSaveQueue::FirstRetrySeconds * 2);
    ASSERT_TRUE(Pump([this] { return log.AnyContains("SaveAppStateHandler eventStatus: Ok"); }));
    EXPECT_EQ(Slot(), R"({"levelsAreFinished":[true,true,false,false],"offenderWasSelected":false,"bonusIntroWasPlayed":false})");
    EXPECT_EQ(PendingFile(), "");

    ASSERT_TRUE(host->Tap("CloudRetryButton"));
    ASSERT_TRUE(Pump([this] { return log.Contains("LOADED GAME"); }));
    EXPECT_FALSE(Shown("CloudRetry"));
    EXPECT_TRUE(Shown("ScreenButtonsWithState"));
}

TEST_F(CloudSave, ASlowSaveOvertakenByALoadOfTheOlderRecordLosesNothing) {
    SignedInWithLevelZeroInTheSlot();

    // Level 1's save goes to a gateway that holds its answer back...
    const std::string gateway = RestAPI::Settings.testHost;
    auto slow = std::make_unique<nettest::ScriptedServer>();
    slow->Answer({200, "", true});
    RestAPI::Settings.testHost = slow->Host();
    Finish(1);
    Manager().SaveData();
    ASSERT_TRUE(Pump([&] { return slow->RequestCount() == 1; }));

    // ...while the home screen reads the older record from the real one.
    RestAPI::Settings.testHost = gateway;
    GameData::ResetGameData();
    GameData::SetLastPlayedLevel(1);
    GameData::SetLevelAsFinished();  // what the run held before the load
    OpenHome();
    EXPECT_TRUE(GameData::IsLevelFinished(0));
    EXPECT_TRUE(GameData::IsLevelFinished(1));  // the older record does not unfinish it

    // The slow save fails in the end; its retry writes both levels.
    log.Clear();
    slow.reset();
    ASSERT_TRUE(Pump([this] { return curl->ActiveCount() == 0; }));
    host->Advance(RestAPI::Settings.totalTimeoutSeconds + CloudSaveQueue::AnswerMarginSeconds);
    ASSERT_TRUE(Pump([this] { return log.AnyContains("sent again in"); })) << ::testing::PrintToString(log.Texts());
    host->Advance(CloudSaveQueue::LongestRetrySeconds);
    ASSERT_TRUE(Pump([this] { return log.AnyContains("SaveAppStateHandler eventStatus: Ok"); }));
    EXPECT_EQ(Slot(), R"({"levelsAreFinished":[true,true,false,false],"offenderWasSelected":false,"bonusIntroWasPlayed":false})");
}

TEST_F(CloudSave, SigningInOffersTheDeviceProgressWhenTheSlotLacksSomeOfIt) {
    const std::string device = R"({"levelsAreFinished":[true,true,false,false],"offenderWasSelected":false,"bonusIntroWasPlayed":false})";
    WriteLocalFile(device);
    StartGame(gatewayHost);
    SignIn();
    struct Case {
        const char* name;
        std::optional<std::string> slot;  // nothing: an empty slot
        bool offered;
        bool take;
        const char* slotAfter;
    };
    const Case cases[] = {
        {"larger", R"({"levelsAreFinished":[true,true,true,false],"offenderWasSelected":false,"bonusIntroWasPlayed":false})",
         false, false, nullptr},
        {"equal", device, false, false, nullptr},
        {"smaller", R"({"levelsAreFinished":[true,false,false,false],"offenderWasSelected":false,"bonusIntroWasPlayed":false})",
         true, true, R"({"levelsAreFinished":[true,true,false,false],"offenderWasSelected":false,"bonusIntroWasPlayed":false})"},
        {"empty", std::nullopt, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.slot) {
            Await<AppState_SaveAppStateEvent>([&] {
                RestAPI::AppStateService()->SaveAppState(0, "metadata", Data::StateData("saved_state", *c.slot), RestAPI::Token);
            });
        } else {
            Await<AppState_RemoveAppStateEvent>([] { RestAPI::AppStateService()->RemoveAppState(0, RestAPI::Token); });
        }
        GameData::SwitchOwner("");  // as at a fresh start, before the home screen
        log.Clear();
        host->world.Loader().LoadScene("1 Home");
        host->Step(2);
        ASSERT_TRUE(Pump([this] { return Shown("MergeDialog") || Shown("ScreenButtonsWithState") || Shown("ScreenButtonsWithoutState"); }));
        EXPECT_EQ(Shown("MergeDialog"), c.offered);
        if (!c.offered) continue;
        EXPECT_FALSE(Shown("ScreenButtonsWithState") || Shown("ScreenButtonsWithoutState"));  // the answer comes first
        ASSERT_TRUE(host->Tap(c.take ? "YesButton" : "NoButton"));
        host->Step(2);
        EXPECT_FALSE(Shown("MergeDialog"));
        if (c.take) {
            ASSERT_TRUE(Pump([this] { return log.AnyContains("SaveAppStateHandler eventStatus: Ok"); }));
        }
        EXPECT_EQ(Slot(), c.slotAfter);
        // What the screen offers is what its buttons do.
        EXPECT_EQ(Shown("ScreenButtonsWithState"), c.take);
        if (!c.take) {
            ASSERT_TRUE(host->Tap("NewGameButton1"));
            ASSERT_TRUE(Pump([this] { return ActiveScene() == "2 Intro"; }));
        }
    }

    // Signed out, the home screen shows this device's own progress again.
    RestAPI::UserLogged = false;
    OpenHome();
    EXPECT_TRUE(Shown("ScreenButtonsWithState"));
    EXPECT_TRUE(GameData::IsLevelFinished(1));
    EXPECT_FALSE(GameData::IsLevelFinished(2));
    EXPECT_EQ(LocalFile(), device);
}

TEST_F(CloudSave, ARefusedLoadIsNeverTakenForNoSavedGame) {
    StartGame("http://127.0.0.1:" + std::to_string(nettest::ClosedPort()));
    RestAPI::UserLogged = true;
    log.Clear();
    host->world.Loader().LoadScene("1 Home");
    ASSERT_TRUE(Pump([this] { return Shown("CloudRetry"); }));
    ExpectCannotTell();
    EXPECT_TRUE(log.AnyContains("AppState: LoadAppStateHandler eventStatus: NetworkError"));
}

TEST_F(CloudSave, AnUnreadableSlotIsNeverTakenForNoSavedGame) {
    // A slot whose state is not Base64 raises no event at all; the screen stops waiting once the
    // exchange must have ended.
    nettest::ScriptedServer server;
    server.AnswerData(R"({"status":"ok","state":"not Base64!"})");
    StartGame(server.Host());
    RestAPI::Settings.totalTimeoutSeconds = 0.3;
    RestAPI::UserLogged = true;
    log.Clear();
    host->world.Loader().LoadScene("1 Home");
    host->Step(2);
    ASSERT_TRUE(Pump([&] { return server.RequestCount() > 0 && curl->ActiveCount() == 0; }));
    host->Step(2);
    EXPECT_TRUE(Shown("CloudWait"));
    EXPECT_FALSE(Shown("ScreenButtonsWithState") || Shown("ScreenButtonsWithoutState"));
    host->Advance(0.3 + 5);
    EXPECT_TRUE(log.Contains("The cloud save gave no readable answer; the home screen goes on without it"));
    ExpectCannotTell();
}

TEST_F(CloudSave, ANotSignedInLoadAnswersAtOnceWithoutARequest) {
    StartGame(gatewayHost);
    std::optional<ServerCommunication::SlotAnswer> answer;
    ServerCommunication::ReadDataFromServer([&](ServerCommunication::SlotAnswer loaded) { answer = loaded; });
    EXPECT_EQ(answer, ServerCommunication::SlotAnswer::Empty);
    EXPECT_TRUE(log.Contains("CloudGameDataSync.LoadSerializedProgress() - USER NOT LOGGED"));
    EXPECT_EQ(curl->ActiveCount(), 0u);
}

}  // namespace
