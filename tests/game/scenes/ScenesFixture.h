/*
 * Boots the game's registered scenes on a headless host and hands each test a game standing on the
 * home screen. SetUp points the process-wide services at a temporary data folder and the shipped
 * assets before the host exists, then runs frames until the home scene is active. Tests move on
 * from there through the host, or jump to a scene by name. TearDown drops the host first and then
 * clears the game data, which is static and would otherwise reach the next test.
 */
#pragma once
// The game's own scene list on the headless host, from the opening to the home screen, with a
// fresh data folder and the shipped assets.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/TestHost.h"
#include "engine/resources/Resources.h"
#include "engine/services/PersistentData.h"
#include "engine/services/Services.h"
#include "game/progress/GameData.h"
#include "scenes/BuildList.h"
#include "support/TempFolder.h"

class GameScenes : public ::testing::Test {
public:
    // Depth first, parent before children.
    static void Walk(engine::GameObject& object, const std::function<void(engine::GameObject&)>& visit) {
        visit(object);
        for (size_t i = 0; i < object.transform.ChildCount(); ++i) Walk(object.transform.GetChild(i).gameObject, visit);
    }

protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        GameData::ResetForTests();
        engine::Services::SetData(std::make_unique<engine::PersistentData>(folder.Path()));
        engine::Resources::SetRoot(PD_ASSETS_DIR);
        host = std::make_unique<engine::TestHost>();
        RegisterGameScenes(host->world);
        host->world.Loader().LoadScene(0);
        // A failure here is fatal, so googletest skips the test body but still runs TearDown.
        ASSERT_TRUE(host->RunUntil([] { return engine::SceneManager::GetActiveScene().name == "1 Home"; }, 10));
    }
    void TearDown() override {
        host.reset();
        GameData::ResetForTests();
    }

    // Runs three frames without checking that the scene became active.
    void Open(const char* scene) {
        host->world.Loader().LoadScene(scene);
        host->Step(3);
    }

    /// Every object of every loaded scene, inactive ones too.
    static void EveryObject(const std::function<void(engine::GameObject&)>& visit) {
        // Needs a live host, since it reads the current world.
        for (const auto& scene : engine::World::Current().Tree().Scenes()) {
            for (auto& root : scene->Roots()) Walk(*root, visit);
        }
    }

    TempFolder folder;
    std::unique_ptr<engine::TestHost> host;
};
