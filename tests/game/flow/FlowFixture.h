/*
 * Gives each flow test a headless world with a stubbed scene list: build index 0 holds just the
 * save manager, and the named story scenes count their builds and then run whatever builder the
 * test registered. Builders are looked up when a scene loads, so a test registers them after SetUp
 * and before Open. Open loads index 0 first, which creates the manager, then the wanted scene. The
 * other helpers read the outcome back through the narrator's audio source, the save file and
 * object lookups. GameData and Services are reached statically, so TearDown clears them for the
 * next test.
 */
#pragma once
// A headless world with a real save folder, the save manager kept across loads, a narrator and
// button sounds, and one marker scene per story scene that counts how often it was built.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/TestHost.h"
#include "engine/resources/Resources.h"
#include "engine/services/Services.h"
#include "game/flow/ButtonAudio.h"
#include "game/flow/SceneFlow.h"
#include "game/flow/SpeakingZumi.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataManager.h"
#include "support/TempFolder.h"

/// A silent clip of the given length and name.
inline std::shared_ptr<engine::AudioClip> SilentClip(double seconds, std::string name = "clip") {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    // The cast drops a fraction of a sample, so the clip may end just under the asked length. The
    // length must not be negative, since converting a negative double to size_t is undefined.
    clip->samples.resize(static_cast<size_t>(seconds * clip->sampleRate));
    return clip;
}

class FlowTest : public ::testing::Test {
protected:
    static constexpr int kLevels = 4;  // three regular, one bonus
    static constexpr int kBonus = 1;

    FlowTest() : host({1920, 1080}, 1.0 / 600) {}

    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // Progress left by an earlier test in the same process has to be gone before a manager
        // wakes.
        GameData::ResetForTests();
        engine::Services::SetData(std::make_unique<engine::PersistentData>(folder.Path()));
        engine::Resources::SetRoot(PD_ASSETS_DIR);
        host.world.SetRenderingEnabled(false);
        // Registered first, which makes it the index 0 that Open loads. It takes the place of the
        // opening and holds only the save manager with this fixture's level counts.
        host.world.Loader().AddSceneToBuild("0 Opening", [](engine::Scene&) {
            auto& manager = engine::GameObject::Create(GameDataManager::ObjectName).AddComponent<GameDataManager>();
            manager.levelCount = kLevels;
            manager.bonusLevels = kBonus;
        });
        for (const char* name : {SceneNames::Home, SceneNames::Intro, SceneNames::LevelSelect, SceneNames::Coloring,
                                 SceneNames::OffenderSelect, SceneNames::LevelSelectWithBonuses}) {
            // The name is captured by value, because the loop variable is gone by the time a scene
            // is built.
            host.world.Loader().AddSceneToBuild(name, [this, name](engine::Scene&) {
                ++builds[name];
                // A real builder makes its own narrator and button sounds. Adding these as well
                // would give two objects of the same name, and a lookup by name could return the
                // wrong one.
                if (!realScenes.contains(name)) AddSharedObjects();
                if (auto found = scenes.find(name); found != scenes.end()) found->second();
            });
        }
    }
    // Runs before the members are destroyed, so the temp folder still exists when the data service
    // is dropped.
    void TearDown() override {
        GameData::ResetForTests();
        engine::Services::Reset();
    }

    /// What a scene holds besides its shared objects.
    void DefineScene(const std::string& name, std::function<void()> builder) { scenes[name] = std::move(builder); }
    /// A scene built by the game's own builder, which brings its own shared objects.
    void UseRealScene(const std::string& name, void (*builder)(engine::Scene&)) {
        realScenes.insert(name);
        // The active scene is looked up when the load runs the builder, not when the test
        // registers it.
        scenes[name] = [this, builder] { builder(*host.world.Tree().ActiveScene()); };
    }

    /// Opens the game at a scene, the save manager woken first.
    void Open(const std::string& name) {
        host.world.Loader().LoadScene(0);
        host.Step();
        host.world.Loader().LoadScene(name);
        host.Step();
    }

    // Each clip has its own name, so NarratorClip can tell which line is playing. narratorSeconds
    // is read here, at scene build, so a test that changes it must do so before the scene loads.
    void AddSharedObjects() {
        auto& zumiObject = engine::GameObject::Create(SpeakingZumi::ObjectName);
        zumiObject.AddComponent<engine::AudioSource>();
        auto& zumi = zumiObject.AddComponent<SpeakingZumi>();
        zumi.sureToStartNewGame = SilentClip(2, "pause_01");
        zumi.sureToExitLevel = SilentClip(2, "pause_02");
        zumi.intro1 = SilentClip(narratorSeconds, "intro1");
        zumi.intro2 = SilentClip(narratorSeconds, "intro2");
        zumi.intro3 = SilentClip(narratorSeconds, "intro3");
        zumi.offenderWrong = SilentClip(narratorSeconds, "offenderWrong");
        zumi.offenderFound = SilentClip(narratorSeconds, "offenderFound");
        zumi.offenderSelectIntro = SilentClip(1, "offenderSelectIntro");
        zumi.bonusIntro = SilentClip(1, "bonusIntro");
        zumi.firstSuspectIdentified = SilentClip(1, "firstSuspectIdentified");
        zumi.nextSuspectIdentified = SilentClip(1, "nextSuspectIdentified");
        zumi.lastSuspectIdentified = SilentClip(1, "lastSuspectIdentified");
        auto& buttons = engine::GameObject::Create(ButtonAudio::ObjectName);
        buttons.AddComponent<engine::AudioSource>();
        auto& audio = buttons.AddComponent<ButtonAudio>();
        audio.button1Audio = SilentClip(0.2, "button1");
        audio.button2Audio = SilentClip(0.2, "button2");
    }

    std::string Active() const { return engine::SceneManager::GetActiveScene().name; }
    engine::AudioSource* NarratorSource() const {
        auto* object = engine::GameObject::Find(SpeakingZumi::ObjectName);
        return object ? object->GetComponent<engine::AudioSource>() : nullptr;
    }
    // An empty result covers a missing narrator, a source without a clip and a clip that is not
    // playing, so a check for silence cannot tell these apart.
    std::string NarratorClip() const {
        auto* source = NarratorSource();
        return source && source->clip && source->IsPlaying() ? source->clip->name : std::string();
    }
    // A missing save file and an empty one both read as an empty string.
    std::string SaveFileText() const {
        auto text = engine::Services::Data().ReadText(GameDataManager::SaveFileName);
        return text.value_or("");
    }
    // A failed ASSERT_TRUE leaves only this helper, and the calling test goes on. Write the file
    // before Open if the manager is to load it.
    void WriteSaveFile(const std::string& text) {
        ASSERT_TRUE(static_cast<bool>(engine::Services::Data().WriteTextAtomic(GameDataManager::SaveFileName, text)));
    }
    // The lookup passes over inactive objects, so false means either hidden or absent.
    bool ActiveObject(const std::string& name) const { return engine::GameObject::Find(name) != nullptr; }
    // Sets flags 0 to 2 (4 - 1 = 3 levels) in memory without writing the save file. savedData must
    // already be filled, so call this after Open.
    void FinishRegularLevels() {
        for (int i = 0; i < kLevels - kBonus; ++i) GameData::savedData->levelsAreFinished[i] = true;
    }

    double narratorSeconds = 2;
    // Declared before host and therefore destroyed after it, so the save folder outlives the
    // world.
    TempFolder folder;
    engine::TestHost host;
    std::map<std::string, int> builds;
    std::map<std::string, std::function<void()>> scenes;
    std::set<std::string> realScenes;
};
