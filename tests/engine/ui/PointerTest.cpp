// Presses, drags and releases reach the element that took the press: the mouse's, and every
// finger's of its own while several are down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/ui/PointerHandlers.h"

using namespace engine;
using namespace uitest;

namespace {

struct Recorder : Behaviour, IPointerDownHandler, IPointerUpHandler, IDragHandler {
    std::vector<std::string> events;
    void OnPointerDown(const PointerEventData& d) override { Add("down", d.position); }
    void OnDrag(const PointerEventData& d) override { Add("drag", d.position); }
    void OnPointerUp(const PointerEventData& d) override { Add("up", d.position); }
    void Add(const char* kind, Vec2 p) {
        events.push_back(std::string(kind) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
};

TEST(PointerEvents, EachPressDragsAndReleasesOnTheElementThatTookIt) {
    UiScene ui({1920, 1080});
    // Left and right halves of the screen.
    Recorder& left = ui.AddImage("Left", {960, 1080}, {-480, 0}, kRed).gameObject.AddComponent<Recorder>();
    Recorder& right = ui.AddImage("Right", {960, 1080}, {480, 0}, kBlue).gameObject.AddComponent<Recorder>();

    // The mouse: the drag goes on reaching the left half after the pointer left it.
    ui.host.PointerDown({300, 500});
    ui.host.Step();
    ui.host.PointerMove({1500, 500});
    ui.host.Step();
    ui.host.Step();  // not moved: no drag
    ui.host.PointerUp({1500, 500});
    ui.host.Step();
    EXPECT_EQ(left.events, (std::vector<std::string>{"down 300,500", "drag 1500,500", "up 1500,500"}));
    EXPECT_TRUE(right.events.empty());
    left.events.clear();

    // Two fingers at once: the first drives the mouse, the second is its own pointer.
    ui.host.TouchDown(1, {300, 500});
    ui.host.TouchDown(2, {1500, 400});
    ui.host.Step();
    ui.host.TouchMove(1, {350, 520});
    ui.host.TouchMove(2, {1400, 300});
    ui.host.Step();
    ui.host.TouchUp(2, {1400, 300});
    ui.host.Step();
    ui.host.TouchMove(1, {360, 530});
    ui.host.Step();
    ui.host.TouchUp(1, {360, 530});
    ui.host.Step();
    EXPECT_EQ(left.events, (std::vector<std::string>{"down 300,500", "drag 350,520", "drag 360,530", "up 360,530"}));
    EXPECT_EQ(right.events, (std::vector<std::string>{"down 1500,400", "drag 1400,300", "up 1400,300"}));
}

}  // namespace
