#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/headless/TestHost.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

// Behaviours without per-frame work leave the world's per-frame list; these check that the ones
// with work keep their calls, in creation order, however they came to have them.
class OnlyLate : public Behaviour {
public:
    void LateUpdate() override { calls.push_back("late"); }
};

class Named : public Behaviour {
public:
    std::string id;
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); }
};

class Idle : public Behaviour {};

TEST(PerFrameCalls, BehavioursWithWorkKeepTheirCallsInCreationOrder) {
    calls.clear();
    TestHost host;
    GameObject::Create("Idle").AddComponent<Idle>();
    GameObject::Create("Late").AddComponent<OnlyLate>();
    auto& a = GameObject::Create("A").AddComponent<Named>();
    a.id = "a";
    auto& late = GameObject::Create("B").AddComponent<Named>();
    late.id = "b";
    late.SetEnabled(false);  // enabled only later: it still starts, then updates after the others
    host.Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.Update", "late", "a.Update", "late"}));

    calls.clear();
    late.SetEnabled(true);
    host.Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Start", "a.Update", "b.Update", "late", "a.Update", "b.Update", "late"}));

    calls.clear();
    GameObject::Destroy(&a.gameObject);
    host.Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.Update", "late", "b.Update", "late"}));
}

}  // namespace
