/*
 * Runs the core in a headless host from the opening scene, through the jingle or past it, to the
 * home scene. BuildScenes registers both scenes and steps one frame; the tests then advance time,
 * send input or host messages, and read the active scene's name to see whether the opening has
 * ended. A log capture has to exist before Build where the core's startup lines are checked, and
 * after it where only later lines should count. Verbosity, volume, platform and host page are
 * global state, so each change is undone by the fixture, a scoped object or the test itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/ApplicationConfig.h"
#include "core/IntegrativeContainer.h"
#include "core/IntegrativeContainerEvent.h"
#include "core/PlayerApp.h"
#include "core/Tamble.h"
#include "core/Trace.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/TestHost.h"
#include "engine/services/Platform.h"
#include "engine/services/Services.h"
#include "engine/resources/Resources.h"
#include "framing/Jingle.h"

using namespace Orvane;
using engine::GameObject;
using engine::RuntimePlatform;
using engine::ScopedPlatform;

namespace {

// Verbose by default, because many checks read trace lines, which are silent otherwise.
std::shared_ptr<Core::ApplicationConfig> Config(bool verbose = true) {
    auto config = std::make_shared<Core::ApplicationConfig>();
    config->verbose = verbose;
    return config;
}

/// Build index 0 holds a core and maybe a jingle; index 1 is "1 Home".
void BuildScenes(engine::TestHost& host, std::shared_ptr<Core::ApplicationConfig> config, bool withJingle,
                 bool coreInScene1) {
    // The captures are copies: the builder runs when the scene loads, and the one for the home
    // scene may run long after this function has returned. The configuration may be null, which is
    // how a test leaves it out.
    host.world.Loader().AddSceneToBuild("0 Opening", [config, withJingle](engine::Scene&) {
        GameObject::Create("Tamble").AddComponent<Core::Tamble>().applicationConfig = config;
        if (withJingle) {
            auto& jingle = GameObject::Create("Jingle");
            auto clip = std::make_shared<engine::AudioClip>();
            // Far longer than the tests let it run, so a jingle found silent was stopped or never
            // started, and a scene change comes from a skip or the end event, not from the clip
            // running out.
            clip->samples.resize(clip->sampleRate * 3);  // three seconds of silence
            jingle.AddComponent<engine::AudioSource>().clip = clip;
            jingle.AddComponent<Animations::Jingle>();
        }
    });
    host.world.Loader().AddSceneToBuild("1 Home", [config, coreInScene1](engine::Scene&) {
        GameObject::Create("HomeMarker");
        // The second core stands for a copy placed in a later scene, there to meet the one that
        // survived from the opening.
        if (coreInScene1) GameObject::Create("Tamble").AddComponent<Core::Tamble>().applicationConfig = config;
    });
    host.world.Loader().LoadScene(0);
    // One frame only: the opening is loaded and its core has started, but the scene has not yet
    // changed, even when no jingle will play.
    host.Step();
}

class Core_ : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    // Both values are static and outlive the host. Some tests end while muted and rely on this to
    // restore the volume.
    void TearDown() override {
        Tools::Trace::Verbose = false;
        engine::AudioSource::SetMasterVolume(1);
    }

    void Build(std::shared_ptr<Core::ApplicationConfig> config, bool withJingle = true, bool coreInScene1 = false) {
        BuildScenes(host, std::move(config), withJingle, coreInScene1);
    }
    std::string Active() const { return engine::SceneManager::GetActiveScene().name; }
    // Searches anew on each call, because the jingle goes away with the opening scene; a pointer
    // kept across the change would dangle.
    Animations::Jingle* JingleNow() const { return Animations::Jingle::FindInLoadedScenes(); }
    // A missing jingle or a missing source counts as silent, so this can be asked in either scene.
    bool JingleSounding() const {
        auto* jingle = JingleNow();
        return jingle && jingle->audioSource && jingle->audioSource->IsPlaying();
    }

    engine::TestHost host;
};

TEST_F(Core_, TheFirstCoreStaysAndACopyInALaterSceneRemovesItself) {
    auto config = Config();
    // With the jingle disabled the core goes straight on to the home scene, where the copy is
    // waiting.
    config->playback = Animations::JinglePlayback::Disabled;
    engine::LogCapture capture;
    Build(config, true, true);
    Core::Tamble* first = Core::Tamble::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(capture.Contains("⁞⁞⁞ Tamble instance init"));
    host.Step(2);
    EXPECT_EQ(Active(), "1 Home");
    EXPECT_EQ(Core::Tamble::Instance(), first);
    // The copy's removal must not tear down what the first core has set up.
    EXPECT_NE(first->container, nullptr);
    EXPECT_TRUE(capture.Contains("⁞⁞⁞ Tamble instance already exists"));
    // Instance() alone would not reveal a leftover copy, so every behaviour in the world is
    // checked for its type.
    int cores = 0;
    for (auto* b : host.world.Tree().Behaviours())
        if (dynamic_cast<Core::Tamble*>(b)) ++cores;
    EXPECT_EQ(cores, 1);
}

TEST_F(Core_, TheCopysLineIsQuietWhenNotVerbose) {
    auto config = Config(false);
    config->playback = Animations::JinglePlayback::Disabled;
    engine::LogCapture capture;
    Build(config, true, true);
    host.Step(2);
    EXPECT_FALSE(capture.AnyContains("Tamble instance already exists"));
}

TEST_F(Core_, NoJinglePlaysWhenDisabledMissingOrInADevelopmentRunWithoutPlayInEditor) {
    // Whether the jingle plays is judged by the scene: one frame after the build, the opening is
    // still active if it plays and the home scene is active if not. The last case shows that
    // playInEditor matters only in a development run.
    struct Case {
        bool disabled, withJingle, development, playInEditor;
        bool plays;
    };
    for (const Case c : {Case{true, true, false, false, false}, Case{false, false, false, false, false},
                         Case{false, true, true, false, false}, Case{false, true, true, true, true},
                         Case{false, true, false, false, true}}) {
        // Declared before the host and the scenes, so the platform is already in force when the
        // core starts.
        ScopedPlatform platform(RuntimePlatform::Desktop, c.development);
        // A host of its own for each case, as the fixture's would keep the scenes and the core of
        // the case before.
        engine::TestHost local;
        auto config = Config();
        config->playback = c.disabled ? Animations::JinglePlayback::Disabled : Animations::JinglePlayback::Enabled;
        config->playInEditor = c.playInEditor;
        BuildScenes(local, config, c.withJingle, false);
        local.Step(1);
        EXPECT_EQ(Active(), c.plays ? "0 Opening" : "1 Home") << c.disabled << c.withJingle << c.development;
    }
}

TEST_F(Core_, MissingConfigurationStopsEverything) {
    engine::LogCapture capture;
    Build(nullptr);
    // Thirty frames leave ample time for a scene change, which otherwise shows within two. The
    // core itself stays registered, only without a container.
    host.Step(30);
    EXPECT_EQ(Active(), "0 Opening");
    EXPECT_TRUE(capture.Contains("⁞⁞⁞ Application config is missing!"));
    EXPECT_NE(Core::Tamble::Instance(), nullptr);
    EXPECT_EQ(Core::Tamble::Instance()->container, nullptr);
}

TEST_F(Core_, JinglePlaysAfterATenthOfASecondAndEndsByItsEndEvent) {
    Build(Config());
    EXPECT_FALSE(JingleSounding());
    host.Advance(0.05);
    EXPECT_FALSE(JingleSounding());
    // 0.05 s was still inside the delay of a tenth; together with this step 0.15 s have passed,
    // and the sound has begun.
    host.Advance(0.1);
    EXPECT_TRUE(JingleSounding());
    // The jingle built here has no animator, so the event is raised by hand. Nearly three seconds
    // of sound remain, so only the event can have ended the opening.
    JingleNow()->OnAnimationEvent("JingleComplete_Callback");
    host.Step(1);
    EXPECT_EQ(Active(), "1 Home");
}

TEST_F(Core_, AJingleByPathLoadsItsSoundAndMakesItsAnimationOnlyWhenItPlays) {
    engine::Resources::SetRoot(PD_ASSETS_DIR);
    // Negative until makeStates runs, so a callback that was never called fails the length checks
    // below.
    float madeFor = -1;
    // Capturing by reference works here because the builder runs in the Step below, while the
    // test's locals are alive.
    host.world.Loader().AddSceneToBuild("0 Opening", [&](engine::Scene&) {
        GameObject::Create("Tamble").AddComponent<Core::Tamble>().applicationConfig = Config();
        auto& object = GameObject::Create("Jingle");
        object.AddComponent<engine::AudioSource>();
        object.AddComponent<engine::Animator>();
        auto& jingle = object.AddComponent<Animations::Jingle>();
        jingle.soundPath = "Audio/Sounds/jingle";
        // The animation is made from the sound's length, so the clip has to be loaded before this
        // is called.
        jingle.makeStates = [&](float length) {
            madeFor = length;
            return std::make_shared<engine::AnimatorController>();
        };
    });
    host.world.Loader().AddSceneToBuild("1 Home", [](engine::Scene&) {});
    host.world.Loader().LoadScene(0);
    host.Step();
    EXPECT_FALSE(JingleNow()->audioSource->clip) << "not decoded for the first frame";
    host.Advance(0.15);
    ASSERT_TRUE(JingleNow()->audioSource->clip);
    EXPECT_TRUE(JingleSounding());
    EXPECT_FLOAT_EQ(madeFor, static_cast<float>(JingleNow()->audioSource->clip->Length()));
    EXPECT_GT(madeFor, 1);
}

TEST_F(Core_, ATapDuringTheDelaySkipsBeforeAnythingPlays) {
    Build(Config());
    // Fetched before the click and read right after it, while the opening is still loaded; it must
    // not be used once the advance has brought the home scene.
    auto* jingle = JingleNow();
    host.Click({100, 100});  // release on the second frame, well inside 0.1 s
    EXPECT_TRUE(jingle->IsStopped());
    EXPECT_FALSE(jingle->audioSource->IsPlaying());
    host.Advance(0.2);
    EXPECT_EQ(Active(), "1 Home");
}

TEST_F(Core_, SpaceSkipsButOtherKeysAndTheRightButtonDoNot) {
    Build(Config());
    host.KeyPress(engine::Key::Return);
    // Button 1 is the right button. Press and release go into separate frames, as in a real click,
    // so that it is the button that makes the difference and not the timing.
    engine::InputEvent down;
    down.type = engine::InputEvent::Type::MouseDown;
    down.button = 1;
    host.Queue(down);
    host.Step();
    auto up = down;
    up.type = engine::InputEvent::Type::MouseUp;
    host.Queue(up);
    host.Step();
    host.Advance(0.2);
    EXPECT_EQ(Active(), "0 Opening");
    EXPECT_TRUE(JingleSounding());
    // The same jingle now ends on Space, which shows that input does reach it and that the earlier
    // events were ignored by choice.
    host.KeyPress(engine::Key::Space);
    host.Step();
    EXPECT_EQ(Active(), "1 Home");
}

TEST_F(Core_, OnMobileAHeldTouchDoesNotSkipButLiftingItDoes) {
    ScopedPlatform mobile(RuntimePlatform::Android);
    Build(Config());
    host.TouchDown(1, {300, 300});
    // Half a second is well past the delay, so the jingle is already playing under the held
    // finger; the release is what skips it, not the press.
    host.Advance(0.5);
    EXPECT_EQ(Active(), "0 Opening");
    host.TouchUp(1, {300, 300});
    host.Step(2);
    EXPECT_EQ(Active(), "1 Home");
}

TEST_F(Core_, OnTheWebTheCoreWaitsForApplicationStartButAClickStillSkips) {
    ScopedPlatform web(RuntimePlatform::Web);
    engine::LogCapture capture;
    Build(Config());
    // Ten times the usual delay, so the silence can only come from waiting for the host's message.
    host.Advance(1);
    EXPECT_EQ(Active(), "0 Opening");
    EXPECT_FALSE(JingleSounding());
    const std::string secret = R"({"token":"T0K3N","sessionTicket":42})";
    // The delay starts with this message, hence the 0.2 s before sound is expected. The message's
    // name may appear in the log, but its token must not.
    EXPECT_TRUE(Core::Tamble::Instance()->ReceiveHostMessage("ApplicationStart", secret));
    host.Advance(0.2);
    EXPECT_TRUE(JingleSounding());
    EXPECT_TRUE(capture.AnyContains("ApplicationStart"));
    EXPECT_FALSE(capture.AnyContains("T0K3N"));
    host.Click({10, 10});
    host.Step();
    EXPECT_EQ(Active(), "1 Home");
}

TEST_F(Core_, SoundMuteTakesBooleanTextsInAnyCaseAndRejectsOthers) {
    Build(Config());
    auto* core = Core::Tamble::Instance();
    // Made after Build so that the startup lines stay out; the next check compares the complete
    // list of texts.
    engine::LogCapture capture;
    core->SoundMute("TRUE");
    EXPECT_EQ(engine::AudioSource::MasterVolume(), 0.f);
    // The number logged is the resulting volume, not the flag: muting gives 0 and unmuting gives
    // 1.
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"⁞⁞⁞ SoundMute( 0 )"}));
    // Texts that are no boolean leave the volume alone and log nothing, so the count stays at 1.
    // Surrounding white space, as in the last call, is accepted.
    core->SoundMute("yes");
    core->SoundMute("");
    EXPECT_EQ(engine::AudioSource::MasterVolume(), 0.f);
    EXPECT_EQ(capture.Texts().size(), 1u);
    core->SoundMute(" false\n");
    EXPECT_EQ(engine::AudioSource::MasterVolume(), 1.f);
    EXPECT_TRUE(capture.Contains("⁞⁞⁞ SoundMute( 1 )"));
}

struct FormWatcher {
    std::vector<bool> shown;
    void OnClosed(const Events::IntegrativeContainerEvent::Response& r) { shown.push_back(r.shown); }
};

TEST_F(Core_, TheContestFormOutsideTheWebReportsClosedNotShownAtOnce) {
    Build(Config());
    FormWatcher watcher;
    using Channel = Events::IntegrativeContainerEvent;
    Channel::AddEventListener(Channel::Type::ContestFormClosed, Channel::ListenerType::Of(&watcher, &FormWatcher::OnClosed));
    engine::LogCapture capture;
    Core::Tamble::ShowContestForm(7);
    // There is no form outside the web, so the event arrives within the call itself and no frame
    // is stepped in between.
    EXPECT_EQ(watcher.shown, std::vector<bool>{false});
    EXPECT_TRUE(capture.Contains("⁞⁞⁞ ShowContestForm( 7 )"));

    Core::Tamble::Instance()->ReceiveHostMessage("ContestFormClosed", "True");
    // An unreadable answer raises no event, so the list below ends with the true from the line
    // before. An unknown message name makes ReceiveHostMessage return false.
    Core::Tamble::Instance()->ContestFormClosed("maybe");
    EXPECT_EQ(watcher.shown, (std::vector<bool>{false, true}));
    EXPECT_TRUE(capture.Contains("⁞⁞⁞ ContestFormClosed( True )"));
    EXPECT_FALSE(Core::Tamble::Instance()->ReceiveHostMessage("Unknown", ""));
}

// A page that keeps what the game registers and calls.
struct RecordingPage : engine::HostPage {
    // Pointers into the test's own containers, because the page is handed over to Services and the
    // test could not read the records from it afterwards.
    std::map<std::string, Handler>* handlers;
    std::vector<std::string>* calls;
    RecordingPage(std::map<std::string, Handler>& h, std::vector<std::string>& c) : handlers(&h), calls(&c) {}
    bool IsPresent() const override { return true; }
    void SetHandler(const std::string& name, Handler handler) override { (*handlers)[name] = std::move(handler); }
    bool Call(const std::string& function, const std::string& argument) override {
        calls->push_back(function + "(" + argument + ")");
        return true;
    }
};

TEST_F(Core_, AHostPageReachesTheCoreAndIsAskedForTheContestForm) {
    std::map<std::string, engine::HostPage::Handler> handlers;
    std::vector<std::string> calls;
    // The page has to be in place before Build, as the core registers its three handlers while it
    // starts.
    engine::Services::SetPage(std::make_unique<RecordingPage>(handlers, calls));
    ScopedPlatform web(RuntimePlatform::Web);
    Build(Config());
    ASSERT_EQ(handlers.size(), 3u);
    handlers.at("SoundMute")("True");
    EXPECT_EQ(engine::AudioSource::MasterVolume(), 0.f);

    FormWatcher watcher;
    using Channel = Events::IntegrativeContainerEvent;
    Channel::AddEventListener(Channel::Type::ContestFormClosed, Channel::ListenerType::Of(&watcher, &FormWatcher::OnClosed));
    Core::Tamble::ShowContestForm(7);
    EXPECT_EQ(calls, std::vector<std::string>{"showContestForm(7)"});
    EXPECT_TRUE(watcher.shown.empty()) << "the page answers when its form closes";
    // Plays the part of the page reporting that the form was closed; only now does the watcher
    // hear of it.
    handlers.at("ContestFormClosed")("true");
    EXPECT_EQ(watcher.shown, std::vector<bool>{true});

    // The watcher, the handlers and the calls are locals of this test, while the channel, the
    // contest form request and the page are reached through statics. All three are released here,
    // before the locals go out of scope.
    Channel::RemoveEventListener(Channel::Type::ContestFormClosed, Channel::ListenerType::Of(&watcher, &FormWatcher::OnClosed));
    Core::IntegrativeContainer::SetPageContestFormRequest(nullptr);
    engine::Services::SetPage(nullptr);
}

TEST_F(Core_, TheDesktopProgramIsTheStandaloneBuild) {
    EXPECT_TRUE(Core::PlayerApp::StandalonePlatform());
    EXPECT_FALSE(Core::PlayerApp::MobilePlatform());
    EXPECT_FALSE(Core::PlayerApp::WebGLPlatform());
    ScopedPlatform web(RuntimePlatform::Web);
    EXPECT_TRUE(Core::PlayerApp::WebGLPlatform());
    EXPECT_FALSE(Core::PlayerApp::StandalonePlatform());
}

TEST(ApplicationConfig, ReadsItsFieldsAndKeepsDefaultsForMissingOnes) {
    // This test has no fixture to turn the console off.
    engine::Log::SetConsoleEnabled(false);
    auto config = Core::ApplicationConfig::FromJson(
        R"({"verbose":true,"networkServises":1,"serverMobileAndEditor":1,"UUID":"abc","switchTokenKey":77,"playback":1})");
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->verbose);
    EXPECT_EQ(config->networkServises, Core::NetworkServices::Enabled);
    EXPECT_EQ(config->serverMobileAndEditor, Core::TargetServer::Test);
    EXPECT_EQ(config->UUID, "abc");
    EXPECT_EQ(config->switchTokenKey, 77);
    EXPECT_EQ(config->playback, Animations::JinglePlayback::Disabled);
    // Neither playInEditor nor testPanelCodeWord is in the text, so both show their defaults.
    EXPECT_FALSE(config->playInEditor);
    EXPECT_EQ(config->testPanelCodeWord, "TOGRU");
    // Valid JSON that is not an object is refused with null, just like text that doesn't parse.
    EXPECT_EQ(Core::ApplicationConfig::FromJson("[1]"), nullptr);
    EXPECT_EQ(Core::ApplicationConfig::FromJson("{broken"), nullptr);
}

}  // namespace
