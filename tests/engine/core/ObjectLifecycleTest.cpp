/*
 * Pins down when objects wake, start, update, move and die. A recorder component appends its id
 * and the callback's name to one shared list, and the tests compare that list, or search it, after
 * stepping the host. Scenes are registered with the loader first, then requested, and take effect
 * only when the host steps. The exact order in these lists is what other behaviours can rely on,
 * so a change in the engine's scheduling shows up here first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/headless/TestHost.h"

using namespace engine;

namespace {

// Shared by the recorders of a whole test; the fixture empties it before each one.
std::vector<std::string> calls;

class Recorder : public Behaviour {
public:
    std::string id;
    std::function<void(Recorder&)> onAwake;
    void Awake() override {
        calls.push_back(id + ".Awake");
        // The hook runs after the entry is logged, so whatever it creates appears in the list
        // behind its creator's Awake.
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

// The id is set after AddComponent returns. On an active object, outside scene building or a
// construction scope, the component has woken by then, and its Awake and OnEnable are logged with
// an empty id.
Recorder& AddRecorder(GameObject& o, std::string id) {
    auto& r = o.AddComponent<Recorder>();
    r.id = std::move(id);
    return r;
}

// The host is a member, so each test gets a new world and leaves no objects behind for the next.
class ObjectLifecycle : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    TestHost host;
};

TEST_F(ObjectLifecycle, SceneObjectsWakeInOrderAndObjectsMadeDuringAwakeWakeAtOnce) {
    host.world.Loader().AddSceneToBuild("Main", [](Scene&) {
        auto& a = GameObject::Create("A");
        // Assigned after the component is added, which works because waking is held back until the
        // scene's build function returns.
        AddRecorder(a, "a").onAwake = [](Recorder&) {
            SceneTree::ConstructionScope scope(World::Current().Tree());  // so its fields are set before it wakes
            AddRecorder(GameObject::Create("Made"), "made");
        };
        AddRecorder(GameObject::Create("B", &a.transform), "b");
        // Nothing wakes while the scene is being built.
        EXPECT_TRUE(calls.empty());
    });
    host.world.Loader().LoadScene("Main");
    host.Step();
    // "made" wakes in the middle of a's waking, between a's Awake and OnEnable. For Start and the
    // updates it comes last, as it was created after b. One phase finishes for all three objects
    // before the next begins.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "made.Awake", "made.OnEnable", "a.OnEnable", "b.Awake",
                                               "b.OnEnable", "a.Start", "b.Start", "made.Start", "a.Update",
                                               "b.Update", "made.Update", "a.LateUpdate", "b.LateUpdate",
                                               "made.LateUpdate"}));
}

TEST_F(ObjectLifecycle, InactiveObjectWakesOnFirstActivationAndToggleCallsEnableDisable) {
    auto& o = GameObject::Create("O");
    // Switched off before the recorder is added, so adding it wakes nothing.
    o.SetActive(false);
    AddRecorder(o, "o");
    EXPECT_TRUE(calls.empty());
    o.SetActive(true);
    o.SetActive(false);
    o.SetActive(true);
    // Awake appears once although the object is activated twice; only the enable and disable calls
    // repeat.
    EXPECT_EQ(calls, (std::vector<std::string>{"o.Awake", "o.OnEnable", "o.OnDisable", "o.OnEnable"}));
}

TEST_F(ObjectLifecycle, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
    auto& o = GameObject::Create("Doomed");
    auto& child = GameObject::Create("Child", &o.transform);
    AddRecorder(o, "o");
    AddRecorder(child, "c");
    Ref<GameObject> handle(&o);
    Ref<Recorder> childRecorder(child.GetComponent<Recorder>());
    host.Step();
    // Drops the waking and first-frame entries, so the final comparison covers just the frame of
    // the destroy.
    calls.clear();

    GameObject::Destroy(&o);
    // Until the frame ends the object is still whole: the handle is set and a search by name finds
    // it.
    EXPECT_TRUE(handle);
    EXPECT_EQ(GameObject::Find("Doomed"), &o);
    host.Step();
    EXPECT_FALSE(handle);
    // The handle to a component on the child empties too, though only the parent was passed to
    // Destroy.
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
    // This frame's updates ran before the destroy; children go before their parent.
    EXPECT_EQ(calls, (std::vector<std::string>{"o.Update", "c.Update", "o.LateUpdate", "c.LateUpdate", "c.OnDisable",
                                               "c.OnDestroy", "o.OnDisable", "o.OnDestroy"}));
}

TEST_F(ObjectLifecycle, SiblingsKeepTheirPlacesThroughDestroysMovesAndReorders) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& other = GameObject::Create("Other");
    std::vector<GameObject*> children;
    for (const char* name : {"A", "B", "C", "D", "E"}) children.push_back(&GameObject::Create(name, &parent.transform));
    const auto names = [&] {
        std::string out;
        for (size_t i = 0; i < parent.transform.ChildCount(); ++i) {
            const Transform& child = parent.transform.GetChild(i);
            // Stored sibling indices must agree with actual positions after each change, so every
            // call of this helper checks them while it builds the string.
            EXPECT_EQ(child.GetSiblingIndex(), i) << child.gameObject.name;
            out += child.gameObject.name;
        }
        return out;
    };
    GameObject::Destroy(children[1]);
    host.Step();
    EXPECT_EQ(names(), "ACDE");
    // A leaves for the other parent, and the remaining children close the gap.
    children[0]->transform.SetParent(&other.transform);
    EXPECT_EQ(names(), "CDE");
    // E moves from last to first, which turns CDE into ECD. The vector keeps its creation order,
    // so children[4] is still E.
    children[4]->transform.SetSiblingIndex(0);
    EXPECT_EQ(names(), "ECD");
    GameObject::Destroy(children[2]);  // the right one goes, wherever it moved
    host.Step();
    EXPECT_EQ(names(), "ED");
    EXPECT_EQ(other.transform.GetChild(0).GetSiblingIndex(), 0u);
    const SceneTree& tree = host.world.Tree();
    // Tree order puts a parent before its children, siblings by their current index and not by
    // creation, and one root's whole subtree before the next root. An object does not precede
    // itself.
    EXPECT_TRUE(tree.Precedes(parent, *children[4]));
    EXPECT_TRUE(tree.Precedes(*children[4], *children[3]));
    EXPECT_TRUE(tree.Precedes(*children[3], *children[0]));  // under Other, made after Parent
    EXPECT_FALSE(tree.Precedes(*children[0], *children[0]));
}

TEST_F(ObjectLifecycle, FindByExactNameSkipsInactiveObjectsAndTheirChildren) {
    auto& parent = GameObject::Create("Parent");
    auto& child = GameObject::Create("Target", &parent.transform);
    // Differs only in case, so it would be found by a search that ignores case.
    GameObject::Create("target");
    EXPECT_EQ(GameObject::Find("Target"), &child);
    parent.SetActive(false);
    // The child's own flag is still on, but its inactive parent hides it from the search.
    EXPECT_EQ(GameObject::Find("Target"), nullptr);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(GameObject::Find("Parent"), nullptr);
}

TEST_F(ObjectLifecycle, ObjectsKeptAcrossLoadsSurviveSingleModeLoads) {
    host.world.Loader().AddSceneToBuild("First", [](Scene&) {
        auto& kept = GameObject::Create("Kept");
        AddRecorder(kept, "kept");
        // Marked while its scene is still being built; the mark must hold when a later load clears
        // that scene.
        GameObject::DontDestroyOnLoad(&kept);
        AddRecorder(GameObject::Create("Local"), "local");
    });
    host.world.Loader().AddSceneToBuild("Second", [](Scene&) { GameObject::Create("Other"); });
    // Loads by build index, which follows the order of registration: First is 0 and Second is 1.
    host.world.Loader().LoadScene(0);
    host.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    host.world.Loader().LoadScene("Second");
    host.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
    EXPECT_EQ(GameObject::Find("Local"), nullptr);
    EXPECT_NE(GameObject::Find("Other"), nullptr);
    // Searching the log as well shows that the local object was properly destroyed, not merely
    // unreachable by name, and that the kept one never was.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "local.OnDestroy"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "kept.OnDestroy"), calls.end());
}

TEST_F(ObjectLifecycle, AsynchronousLoadReportsDoneNoEarlierThanTheNextFrame) {
    host.world.Loader().AddSceneToBuild("A", [](Scene&) {});
    host.world.Loader().AddSceneToBuild("B", [](Scene&) { GameObject::Create("InB"); });
    // Gives the world an active scene, so the test can see that A stays active while B is loading.
    host.world.Loader().LoadScene("A");
    host.Step();
    auto load = SceneManager::LoadSceneAsync("B");
    ASSERT_TRUE(load);
    EXPECT_FALSE(load->IsDone());
    host.Step();  // loads in the background during this frame
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "A");
    host.Step();  // and activates at the start of the next
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
    // A name that was not registered yields a null result instead of a load that never finishes.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Missing"), nullptr);
}

TEST_F(ObjectLifecycle, TemplatesBuildFreshTreesThatWakeWhenComplete) {
    Template square = [](Transform* parent) -> GameObject& {
        auto& root = GameObject::Create("Square", parent);
        // The hook is attached after the component is added and before the label exists. It can
        // see one child only if waking waits until the template has returned.
        AddRecorder(root, "root").onAwake = [](Recorder& r) {
            // The whole tree exists before anything in it wakes.
            EXPECT_EQ(r.transform.ChildCount(), 1u);
        };
        AddRecorder(GameObject::Create("Label", &root.transform), "label");
        return root;
    };
    auto& board = GameObject::Create("Board");
    GameObject& first = GameObject::Instantiate(square, &board.transform);
    GameObject& second = GameObject::Instantiate(square, &board.transform);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(board.transform.ChildCount(), 2u);
    // Instances are appended under the given parent in the order they are made.
    EXPECT_EQ(&board.transform.GetChild(1).gameObject, &second);
    // With waking held back, the id was already set when Awake ran. Had the labels woken while
    // being added, their entries would have an empty id and this count would be 0.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "label.Awake"), 2);
}

}  // namespace
