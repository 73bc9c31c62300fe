/*
 * Checks that the static lookups for cameras, colliders and event systems answer for one world at
 * a time. A TestHost brings its own world, and the objects made after it land there; while a
 * second host lives inside the first one's scope the lookups follow the second, and they fall back
 * once it ends. The second test runs one scenario over three behaviours that skip their base
 * OnDisable, to show that the lookups do not rely on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/headless/TestHost.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

namespace {

Camera& MakeMainCamera() {
    auto& object = GameObject::Create("Main Camera");
    object.tag = "MainCamera";
    object.transform.localPosition = {0, 0, -10};
    return object.AddComponent<Camera>();
}

class Clicks : public Behaviour {
public:
    int count = 0;
    void OnMouseUpAsButton() override { ++count; }
};

TEST(PerWorldRegistries, ASecondWorldSeesNoneOfTheFirstWorldsCamerasCollidersOrEventSystems) {
    TestHost first{{800, 600}};
    Camera& firstCamera = MakeMainCamera();
    auto& square = GameObject::Create("Square");
    square.AddComponent<BoxCollider2D>();
    auto& clicks = square.AddComponent<Clicks>();
    auto& firstEvents = GameObject::Create("EventSystem").AddComponent<EventSystem>();
    first.Step();
    {
        TestHost second{{800, 600}};
        EXPECT_EQ(Camera::Main(), nullptr);
        EXPECT_TRUE(Camera::AllEnabled().empty());
        EXPECT_EQ(BoxCollider2D::TopmostAt({0, 0}), nullptr);
        EXPECT_EQ(EventSystem::Current(), nullptr);
        Camera& secondCamera = MakeMainCamera();
        second.Step();
        EXPECT_EQ(Camera::Main(), &secondCamera);
        second.ClickWorld({0, 0, 0});  // no collider here: the first world's square hears nothing
    }
    // The second world is gone, and with it only its own camera.
    EXPECT_EQ(Camera::Main(), &firstCamera);
    EXPECT_EQ(EventSystem::Current(), &firstEvents);
    // The square sits at the origin, so this same click lands on it. A count of exactly 1 also
    // proves that the click in the second world was not passed on here.
    first.ClickWorld({0, 0, 0});
    EXPECT_EQ(clicks.count, 1);
}

// Overrides that forget their base call, so the behaviour never leaves its world's list.
struct CarelessCamera : Camera {
    void OnDisable() override {}
};
struct CarelessCollider : BoxCollider2D {
    void OnDisable() override {}
};
struct CarelessEventSystem : EventSystem {
    void OnDisable() override {}
};

// One row per lookup: add puts the careless behaviour on an object, listed asks the static lookup
// about it.
struct CarelessCase {
    std::string name;
    std::function<Behaviour&(GameObject&)> add;
    std::function<bool()> listed;  // the world still hands it out
};

TEST(PerWorldRegistries, ABehaviourWhoseOverrideForgotTheBaseCallIsNotHandedOutOnceDisabledOrDestroyed) {
    const CarelessCase cases[] = {
        {"camera", [](GameObject& o) -> Behaviour& { return o.AddComponent<CarelessCamera>(); },
         [] { return Camera::Main() != nullptr || !Camera::AllEnabled().empty(); }},
        {"collider", [](GameObject& o) -> Behaviour& { return o.AddComponent<CarelessCollider>(); },
         [] { return BoxCollider2D::TopmostAt({0, 0}) != nullptr; }},
        {"event system", [](GameObject& o) -> Behaviour& { return o.AddComponent<CarelessEventSystem>(); },
         [] { return EventSystem::Current() != nullptr; }},
    };
    for (const CarelessCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host for each case, so no behaviour of an earlier row can answer for this one.
        TestHost host;
        auto& object = GameObject::Create("Careless");
        object.tag = "MainCamera";
        Behaviour& behaviour = c.add(object);
        host.Step();
        EXPECT_TRUE(c.listed());
        // The empty override runs here and takes nothing off the list, so the lookup itself has to
        // pass over a disabled behaviour.
        behaviour.SetEnabled(false);
        EXPECT_FALSE(c.listed());
        behaviour.SetEnabled(true);
        EXPECT_TRUE(c.listed());
        // Destruction waits for the end of the frame, hence the step before the last check.
        GameObject::Destroy(&object);
        host.Step();
        EXPECT_FALSE(c.listed());  // reading the destroyed one here was a use after free
    }
}

}  // namespace
