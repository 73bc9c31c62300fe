/*
 * Checks what the engine allows while objects are being torn down. Components on a parent and its
 * child try to add, create, destroy and move from OnDestroy, and one parameterised test repeats
 * this for a destroyed object, a scene change and the end of the world. Refusals are counted from
 * the captured error log, and a global counter shows whether a new component woke. The other tests
 * add to an object that stays alive and replace one world by another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/TestHost.h"

using namespace engine;

namespace {

// Global, since the components that raise it belong to the engine and may be gone when it is read.
// It keeps its value between tests, so a test that reads it sets it to zero first.
int latecomerAwakes = 0;

class Latecomer : public Behaviour {
public:
    void Awake() override { ++latecomerAwakes; }
};

/// Tries to change its own tree from OnDestroy, as a careless component might.
class Meddler : public Behaviour {
public:
    void OnDestroy() override {
        // Several, so the component list would have to grow under the teardown walk.
        for (int i = 0; i < 8; ++i) gameObject.AddComponent<Latecomer>();
        // A refused Create still returns an object that can be called on. Adding to that one is
        // refused too, which gives each meddler its ninth add error.
        GameObject::Create("Orphan", &transform).AddComponent<Latecomer>();
        GameObject::Destroy(&gameObject);
        // True for the child only, as Root has no parent; two meddlers therefore log a single move
        // error.
        if (transform.Parent()) transform.SetParent(nullptr);
    }
};

enum class Path { Destroy, SceneLoad, WorldTeardown };

class Teardown : public ::testing::TestWithParam<Path> {};

TEST_P(Teardown, ATreeChangedFromOnDestroyIsRefusedAndNothingNewWakes) {
    latecomerAwakes = 0;
    // Made before the host and kept apart from it, so the errors can still be read once the world
    // is gone.
    LogCapture log;
    // Optional, so that the WorldTeardown case can end the host in the middle of the test and the
    // checks below still run.
    std::optional<TestHost> host(std::in_place);
    host->world.Loader().AddSceneToBuild("First", [](Scene&) {
        auto& root = GameObject::Create("Root");
        root.AddComponent<Meddler>();
        GameObject::Create("Child", &root.transform).AddComponent<Meddler>();
    });
    host->world.Loader().AddSceneToBuild("Second", [](Scene&) {});
    host->world.Loader().LoadScene("First");
    host->Step();
    ASSERT_NE(GameObject::Find("Child"), nullptr);

    switch (GetParam()) {
        case Path::Destroy:
            // Only Root is named; Child goes with it, so both meddlers get their OnDestroy.
            GameObject::Destroy(GameObject::Find("Root"));
            host->Step();
            EXPECT_EQ(GameObject::Find("Root"), nullptr);
            break;
        case Path::SceneLoad:
            host->world.Loader().LoadScene("Second");
            host->Step();
            EXPECT_EQ(GameObject::Find("Root"), nullptr);
            break;
        // No lookup follows here, because Find needs a current world.
        case Path::WorldTeardown: host.reset(); break;
    }

    EXPECT_EQ(latecomerAwakes, 0);
    int addErrors = 0, createErrors = 0, destroyErrors = 0, moveErrors = 0;
    for (const LogLine& line : log.Lines()) {
        if (line.level != LogLevel::Error) continue;
        // The plain text is searched, so markup in a message cannot split the words looked for.
        // Each comparison adds 0 or 1 for the line.
        const std::string text = line.Plain();
        addErrors += text.find("Cannot add a component") != std::string::npos;
        createErrors += text.find("Cannot create Orphan") != std::string::npos;
        destroyErrors += text.find("Cannot destroy") != std::string::npos;
        moveErrors += text.find("Cannot move") != std::string::npos;
    }
    // One error for each refused call: both meddlers add eight and one on the orphan, create one, destroy once.
    EXPECT_EQ(addErrors, 18);
    // One refused Orphan from each of the two meddlers.
    EXPECT_EQ(createErrors, 2);
    EXPECT_EQ(destroyErrors, 2);
    EXPECT_EQ(moveErrors, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryPath, Teardown, ::testing::Values(Path::Destroy, Path::SceneLoad, Path::WorldTeardown),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Path::Destroy: return std::string("Destroy");
                                 case Path::SceneLoad: return std::string("SceneLoad");
                                 case Path::WorldTeardown: return std::string("WorldTeardown");
                             }
                             // Not reached for the three listed values; it gives the lambda a
                             // return on every path.
                             return std::string();
                         });

TEST(TeardownReach, AComponentMadeOnALiveObjectDuringTeardownStillWakes) {
    // The lazily made channel case: another object, not being destroyed, takes a new component.
    latecomerAwakes = 0;
    TestHost host;
    host.world.Loader().AddSceneToBuild("Main", [](Scene&) {});
    host.world.Loader().LoadScene("Main");
    host.Step();
    auto& keeper = GameObject::Create("Keeper");
    GameObject::DontDestroyOnLoad(&keeper);
    struct AddsToKeeper : Behaviour {
        // The result of Find is used unchecked, so Keeper has to be in the world when Doomed is
        // destroyed.
        void OnDestroy() override { GameObject::Find("Keeper")->AddComponent<Latecomer>(); }
    };
    auto& doomed = GameObject::Create("Doomed");
    doomed.AddComponent<AddsToKeeper>();
    GameObject::Destroy(&doomed);
    // Doomed is destroyed in this step, and the component it adds to Keeper has woken by the end
    // of it.
    host.Step();
    EXPECT_EQ(latecomerAwakes, 1);
    EXPECT_EQ(keeper.GetComponents<Latecomer>().size(), 1u);
}

}  // namespace

namespace {

TEST(WorldTeardown, AWorldReplacedByANewOneLeavesTheNewOneCurrent) {
    // host = std::make_unique<TestHost>() builds the new world before the old one goes.
    auto first = std::make_unique<TestHost>();
    auto second = std::make_unique<TestHost>();
    // The older world ends while the newer one is current. Its teardown may clear the current
    // world only if that is itself, or the lookups below would have no world to work in.
    first.reset();
    ASSERT_TRUE(World::HasCurrent());
    EXPECT_EQ(&World::Current(), &second->world);
    GameObject::Create("Lives in the second world");
    EXPECT_NE(GameObject::Find("Lives in the second world"), nullptr);
    second.reset();
    EXPECT_FALSE(World::HasCurrent());
}

}  // namespace
