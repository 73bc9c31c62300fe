/*
 * Runs the game's opening and home screen on a headless host against a seeded local gateway, and
 * offers helpers that act as a player would. SetUp prepares what outlives a restart: the data
 * folder, the secret store and the gateway. StartGame then builds a new world on top of these and
 * may be called several times in a test. The input helpers need that world, and Pump steps it
 * until awaited work is done.
 */
#include "OverlayFixture.h"

#include "NetworkFixture.h"

#include <unistd.h>

#include <chrono>
#include <sstream>

#include "core/ApplicationConfig.h"
#include "core/Tamble.h"
#include "core/Trace.h"
#include "engine/core/GameObject.h"
#include "engine/platform/libsecret/LibSecretBackend.h"
#include "engine/resources/Resources.h"
#include "engine/services/Services.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/ServerCommunication.h"
#include "network/RestAPI.h"
#include "PrefixedSecretStore.h"
#include "scenes/HomeScene.h"
#include "scenes/OptionsOverlay.h"
#include "scenes/SceneKit.h"
#include "support/NetworkPump.h"

namespace optionstest {

// Only the exact value 1 counts; an unset variable or any other value means no key store.
bool OverlayFixture::HasThrowAwayKeyring() {
    const char* session = std::getenv("PD_KEYRING_SESSION");
    return session && std::string(session) == "1";
}

void OverlayFixture::SetUp() {
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(PD_ASSETS_DIR);
    nettest::UseFreshDataAndCurl(dataFolderOwner, dataFolder, curl);
    ASSERT_FALSE(dataFolder.empty());
    if (HasThrowAwayKeyring()) {
        // The process id is part of the prefix, for example "test.4321.", so runs side by side do
        // not share entries.
        engine::Services::SetSecrets(std::make_unique<PrefixedSecretStore>(
            engine::CreateLibSecretStore(), "test." + std::to_string(::getpid()) + "."));
        // Clears a token that an earlier process with the same id may have left, since a stored
        // token would change how the game starts.
        ASSERT_TRUE(engine::Services::Secrets().Delete("UserSwitchToken")->BlockUntilDone(std::chrono::seconds(20)));
    }

    gateway = std::make_unique<testsupport::SeededGateway>();
    password = gateway->Password();
    gatewayHost = gateway->Host();
}

void OverlayFixture::TearDown() {
    // The world goes first because its poller calls into the services. The stored token has to be
    // deleted before Services::Reset, while the store set up for the test is still in place.
    host.reset();
    if (HasThrowAwayKeyring()) engine::Services::Secrets().Delete("UserSwitchToken")->BlockUntilDone(std::chrono::seconds(20));
    engine::Services::Reset();
    Orvane::Network::RestAPI::ResetState();
    Orvane::Tools::Trace::Verbose = false;
    gateway.reset();
    dataFolderOwner.reset();
}

void OverlayFixture::StartGame() {
    host.reset();
    // These statics outlive the world, so they are cleared by hand to make the start look like
    // that of a new process.
    Orvane::Network::RestAPI::ResetState();
    GameData::ResetForTests();
    ServerCommunication::asyncLoadCallback = nullptr;
    host = std::make_unique<engine::TestHost>();
    host->world.SetRenderingEnabled(false);
    // Lets pending service work finish as part of the world's own task polling, so stepping frames
    // is enough to move it on.
    host->world.Tasks().AddPoller([] { engine::Services::PollAll(); });

    auto config = std::make_shared<Orvane::Core::ApplicationConfig>();
    config->verbose = true;
    config->networkServises = Orvane::Core::NetworkServices::Enabled;
    config->serverMobileAndEditor = Orvane::Core::TargetServer::Test;
    config->UUID = kAppUuid;
    config->switchTokenKey = kSwitchTokenKey;
    config->playback = Orvane::Animations::JinglePlayback::Disabled;
    config->gateway.testHost = gatewayHost;
    config->gateway.productionHost = "127.0.0.1:9";  // never the one addressed here
    host->world.Loader().AddSceneToBuild("0 Opening", [config](engine::Scene&) {
        SceneKit::AddEventSystem();
        engine::GameObject::Create("Tamble").AddComponent<Orvane::Core::Tamble>().applicationConfig = config;
        auto& manager =
            engine::GameObject::Create(GameDataManager::ObjectName).AddComponent<GameDataManager>();
        manager.levelCount = 4;
        manager.bonusLevels = 1;
        BuildOptionsOverlay();
    });
    host->world.Loader().AddSceneToBuild("1 Home", BuildHomeScene);
    for (const char* name : {"2 Intro", "2 LevelSelect", "4 OffenderSelect", "5 LevelSelectWithBonuses"}) {
        host->world.Loader().AddSceneToBuild(name, [](engine::Scene&) {});
    }
    host->world.Loader().LoadScene(0);
    host->Step(3);
}

bool OverlayFixture::Pump(const std::function<bool()>& done, double wallSeconds) {
    return testsupport::PumpUntil(*host, *curl, done, wallSeconds, std::chrono::milliseconds(5));
}

void OverlayFixture::OpenUserPanel() {
    ASSERT_TRUE(host->Tap("OptionsOpener"));
    host->Step(2);
    ASSERT_TRUE(host->Tap("MenuUserButton"));
    host->Step(2);
    PassTheGate();
    ASSERT_TRUE(Shown("InputUser"));
}

// Takes a word's position in the comma-separated list as its value. With the list
// "zero,one,two,three", the question "two three" gives 2 + 3 = 5. Words not in the list add
// nothing, so signs between the numbers do no harm. The gate has to be open, as the question is
// read from its text object.
int OverlayFixture::GateSum() {
    const std::string question = engine::GameObject::Find("GateQuestion")->GetComponent<engine::Text>()->text;
    std::vector<std::string> words;
    const std::string list = SceneKit::TextById("gateNumbers");
    // The last word has no comma after it: find returns npos, substr takes the rest, and the loop
    // ends on that same value.
    for (size_t from = 0, comma = 0; comma != std::string::npos; from = comma + 1) {
        comma = list.find(',', from);
        words.push_back(list.substr(from, comma == std::string::npos ? comma : comma - from));
    }
    int sum = 0;
    std::istringstream parts(question);
    for (std::string word; parts >> word;) {
        for (size_t n = 0; n < words.size(); ++n) sum += word == words[n] ? static_cast<int>(n) : 0;
    }
    return sum;
}

// Types without tapping a field first, so it relies on the gate's answer field having the focus.
void OverlayFixture::PassTheGate() {
    ASSERT_TRUE(Shown("OptionsGate"));
    host->TypeText(std::to_string(GateSum()));
    host->KeyPress(engine::Key::Return);
    host->Step(2);
}

// The name must belong to an active object that carries an InputField. The reference points into
// the current world and must not be kept across StartGame.
engine::InputField& OverlayFixture::Input(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->GetComponent<engine::InputField>();
}

// The steps in between let each focus change take effect before the next text arrives. The last
// Tab moves on from the password to the login button, so a Return pressed afterwards submits the
// form.
void OverlayFixture::TypeCredentials(const std::string& nick, const std::string& secret) {
    ASSERT_TRUE(host->Tap("InputUser"));
    host->Step(2);
    host->TypeText(nick);
    host->Step();
    host->KeyPress(engine::Key::Tab);
    host->Step();
    host->TypeText(secret);
    host->Step();
    host->KeyPress(engine::Key::Tab);
    host->Step();
}

bool OverlayFixture::Shown(const char* name) const { return engine::GameObject::Find(name) != nullptr; }

// Searches wholeLog, not log, because tests clear log between phases and a secret written earlier
// would be missed.
void OverlayFixture::ExpectNoSecretInTheLogs(const std::vector<std::string>& secrets) {
    gateway->ExpectNoSecretInTheLogs(wholeLog, secrets);
}

}  // namespace optionstest
