/*
 * Checks how events match and deliver to listeners, then how pointer and touch input queued on a
 * test host appears to game code once a frame is stepped. Listener tests cover identity, changes
 * made during delivery and targets that have been destroyed. Input tests queue actions first and
 * call Step before reading the state, since one step is one frame. The last test joins both ends,
 * turning screen presses into a click callback on a collider in the world.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/headless/TestHost.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// A plain struct that is not a Behaviour, so the listeners made from it refer to an ordinary
// object.
struct Handler {
    int hits = 0;
    void OnHit(int n) { hits += n; }
    void Other(int) {}
};

TEST(Listeners, MemberListenersCompareEqualByObjectAndMember) {
    Handler h1, h2;
    Event<int> event;
    event.AddListener(Listener<int>::Of(&h1, &Handler::OnHit));
    event.AddListener(Listener<int>::Of(&h2, &Handler::OnHit));
    // Same object but another member: no match, so nothing is removed. The next line builds a
    // fresh listener from the same pair, and that one does match.
    EXPECT_FALSE(event.RemoveListener(Listener<int>::Of(&h1, &Handler::Other)));
    EXPECT_TRUE(event.RemoveListener(Listener<int>::Of(&h1, &Handler::OnHit)));
    event.Invoke(3);
    EXPECT_EQ(h1.hits, 0);
    EXPECT_EQ(h2.hits, 3);

    int calls = 0;
    // A lambda has no object and member to compare, so its identity belongs to the Listener made
    // from it. A copy still matches, while a second Listener made from identical source text does
    // not.
    Listener<int> lambda([&](int) { ++calls; });
    event.AddListener(lambda);
    EXPECT_FALSE(event.RemoveListener(Listener<int>([&](int) { ++calls; })));
    EXPECT_TRUE(event.RemoveListener(lambda));
}

TEST(Listeners, DeliveryGoesToTheListenersPresentWhenItBegins) {
    Event<> event;
    int first = 0, late = 0;
    Listener<> lateListener([&] { ++late; });
    // Declared before it is assigned because the lambda captures it by reference and needs the
    // finished listener when it runs.
    Listener<> self;
    self = Listener<>([&] {
        ++first;
        // Removes the listener that is running at this moment; delivery has to survive the list
        // changing under it.
        event.RemoveListener(self);
        event.AddListener(lateListener);
    });
    event.AddListener(self);
    event.Invoke();
    EXPECT_EQ(first, 1);
    // The listener added during the first delivery waits for the next one, and by then the first
    // has gone: the counts go from 1 and 0 to 1 and 1.
    EXPECT_EQ(late, 0);
    event.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late, 1);
}

class HitCounter : public Behaviour {
public:
    int hits = 0;
    void OnHit(int n) { hits += n; }
};

TEST(Listeners, AListenerOnADestroyedObjectIsSkippedAndDropped) {
    TestHost host;
    Event<int> event;
    auto& doomed = GameObject::Create("Doomed").AddComponent<HitCounter>();
    auto& kept = GameObject::Create("Kept").AddComponent<HitCounter>();
    event.AddListener(Listener<int>::Of(&doomed, &HitCounter::OnHit));
    event.AddListener(Listener<int>::Of(&kept, &HitCounter::OnHit));
    int lambdaCalls = 0;
    event.AddListener([&](int) { ++lambdaCalls; });
    // Still equal to a newly made listener while the target lives.
    EXPECT_TRUE(event.RemoveListener(Listener<int>::Of(&doomed, &HitCounter::OnHit)));
    // Added again at the end of the list, so the listener on the object about to be destroyed
    // comes after the two that must still be called.
    event.AddListener(Listener<int>::Of(&doomed, &HitCounter::OnHit));

    GameObject::Destroy(&doomed.gameObject);
    // Destruction is deferred, so a frame has to pass before the object is gone.
    host.Step();
    ASSERT_EQ(GameObject::Find("Doomed"), nullptr);
    // Of three listeners the dead one is already left out of the count before any Invoke.
    EXPECT_EQ(event.ListenerCount(), 2u);
    event.Invoke(2);  // would call into freed memory if the listener kept only a pointer
    EXPECT_EQ(kept.hits, 2);
    EXPECT_EQ(lambdaCalls, 1);
    event.Invoke(1);
    EXPECT_EQ(kept.hits, 3);
    EXPECT_EQ(event.ListenerCount(), 2u);
}

TEST(InputFrames, DownAndUpWithinOneFrameAreBothSeen) {
    TestHost host;
    // Both actions are queued before a single step. The frame reports both edges, although the
    // button is no longer held at its end; the next frame reports neither.
    host.PointerDown({10, 20});
    host.PointerUp({10, 20});
    host.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    host.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(InputFrames, FirstTouchDrivesTheMouseAndTouchesReportMovement) {
    TestHost host;
    host.TouchDown(7, {100, 100});
    host.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    host.TouchDown(8, {300, 100});
    // The first finger moves in the same frame as the second one lands, so the two touches report
    // different phases at once.
    host.TouchMove(7, {90, 100});
    host.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    const Touch& t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // Position minus delta must give the place from the previous frame: (90, 100) - (-10, 0) =
    // (100, 100).
    EXPECT_EQ(t.position - t.deltaPosition, (Vec2{100, 100}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    host.TouchUp(8, {300, 100});
    host.Step();
    EXPECT_TRUE(Input::GetMouseButton(0));  // the second finger does not release the mouse
    host.TouchUp(7, {90, 100});
    host.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // A lifted touch can still be read in the frame of its release, so one more step is needed
    // before the count drops to 0.
    host.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

class ClickCounter : public Behaviour {
public:
    int clicks = 0;
    void OnMouseUpAsButton() override { ++clicks; }
};

TEST(WorldClicks, ReleasedOverMeNeedsPressAndReleaseOnTheCollider) {
    TestHost host{{800, 600}};
    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform.localPosition = {0, 0, -10};
    // Half the view height is 3 units, so 600 pixels cover 6 units, or 100 pixels per unit. Screen
    // x = 500 is 100 pixels right of the centre at 400, which is world x = 1.
    cameraObject.AddComponent<Camera>().orthographicSize = 3;
    auto& square = GameObject::Create("Square");
    square.AddComponent<BoxCollider2D>();
    auto& counter = square.AddComponent<ClickCounter>();

    host.ClickWorld({0.2f, 0.2f, 0});
    EXPECT_EQ(counter.clicks, 1);
    // Pressed on the square but released at (2, 2), outside it, so the click count stays at 1.
    host.PointerDown(host.WorldToScreen({0, 0, 0}));
    host.Step();
    host.PointerUp(host.WorldToScreen({2, 2, 0}));
    host.Step();
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(host.WorldToScreen({0, 0, 0}), (Vec2{400, 300}));
    EXPECT_FLOAT_EQ(Camera::Main()->ScreenToWorldPoint({500, 300, 0}).x, 1.f);
}

}  // namespace
