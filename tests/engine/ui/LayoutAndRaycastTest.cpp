/*
 * Checks where canvas elements land on the screen, what a pointer hits there, and how masks and
 * group fades change the result. The tests build elements under a canvas, render a frame and pick
 * quads out of the draw list by colour, so elements that must be told apart get different tints.
 * Canvas and pointer positions have y pointing up while drawn quads have it pointing down, which
 * is why expected heights are subtracted from 720 or 360.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

using namespace engine;
using namespace uitest;

namespace {

constexpr float kScale = 720.f / 1080.f;  // a 1280×720 screen against the 1920×1080 reference

TEST(CanvasLayout, ScalesWithScreenHeightAndPlacesByAnchorsAndPivot) {
    UiScene ui;
    // Centred: 200×100 canvas units, 100 right and 50 up of the centre.
    ui.AddImage("Centred", {200, 100}, {100, 50}, kRed);
    // Pinned to the lower-left corner by anchors and pivot.
    Image& corner = ui.AddImage("Corner", {60, 40}, {10, 20}, kGreen);
    // Anchor and pivot at the lower left put the element's own corner {10, 20} units from the
    // canvas corner: 6.67 pixels in and 13.33 up, drawn at 720 - 13.33 = 706.67.
    corner.transform.anchorMin = corner.transform.anchorMax = {0, 0};
    corner.transform.pivot = {0, 0};
    // Stretched over the canvas minus margins, with a child pinned to its top-right corner.
    Image& panel = ui.AddImage("Panel", {-40, -20}, {0, 0}, kBlue);
    // With the anchors apart, the given size is added to the stretched one: 1920 - 40 = 1880
    // units, or 1253.3 pixels wide.
    panel.transform.anchorMin = {0, 0};
    panel.transform.anchorMax = {1, 1};
    Image& badge = ui.AddImage("Badge", {50, 50}, {-5, -5}, Color{1, 1, 0, 1}, &panel.transform);
    badge.transform.anchorMin = badge.transform.anchorMax = {1, 1};
    badge.transform.pivot = {1, 1};

    const DrawList& frame = ui.Frame();
    const DrawnQuad centred = QuadsOf(frame, kRed).at(0);
    EXPECT_NEAR(centred.Centre().x, 640 + 100 * kScale, 0.01);
    EXPECT_NEAR(centred.Centre().y, 360 - 50 * kScale, 0.01);
    EXPECT_NEAR(centred.Width(), 200 * kScale, 0.01);
    EXPECT_NEAR(centred.Height(), 100 * kScale, 0.01);

    const DrawnQuad c = QuadsOf(frame, kGreen).at(0);
    EXPECT_NEAR(c.left, 10 * kScale, 0.01);
    EXPECT_NEAR(c.bottom, 720 - 20 * kScale, 0.01);
    EXPECT_NEAR(c.Width(), 60 * kScale, 0.01);

    const DrawnQuad p = QuadsOf(frame, kBlue).at(0);
    EXPECT_NEAR(p.Width(), (1920 - 40) * kScale, 0.01);
    EXPECT_NEAR(p.Height(), (1080 - 20) * kScale, 0.01);
    EXPECT_NEAR(p.Centre().x, 640, 0.01);

    const DrawnQuad b = QuadsOf(frame, Color{1, 1, 0, 1}).at(0);
    EXPECT_NEAR(b.right, p.right - 5 * kScale, 0.01);
    EXPECT_NEAR(b.top, p.top + 5 * kScale, 0.01);
    EXPECT_NEAR(b.Width(), 50 * kScale, 0.01);

    // Tapping by name aims at the same place the element is drawn (screen y is up).
    Vec2 aim;
    ASSERT_TRUE(ui.host.ScreenPointOf("Badge", aim));
    EXPECT_NEAR(aim.x, b.Centre().x, 0.01);
    EXPECT_NEAR(aim.y, 720 - b.Centre().y, 0.01);
}

TEST(CanvasLayout, FollowsAScreenResize) {
    UiScene ui;
    ui.AddImage("Box", {1920, 1080}, {0, 0}, kRed);
    EXPECT_NEAR(QuadsOf(ui.Frame(), kRed).at(0).Width(), 1280, 0.01);
    // At this size one unit is one pixel; the next frame picks that up with nothing set on the
    // canvas.
    ui.host.backend.SetScreenSize({1920, 1080});
    EXPECT_NEAR(QuadsOf(ui.Frame(), kRed).at(0).Width(), 1920, 0.01);
}

TEST(UiRaycast, FindsTheTopmostElementAcrossCanvases) {
    UiScene ui;
    Image& back = ui.AddImage("Back", {400, 400}, {0, 0}, kRed);
    Image& front = ui.AddImage("Front", {200, 200}, {0, 0}, kGreen);
    // A second canvas earlier in the hierarchy but sorted above the first.
    GameObject& overlayObject = GameObject::Create("Overlay");
    // First in the hierarchy means underneath while sorting orders are equal, so Popup comes last
    // in the hits although it was created last.
    overlayObject.transform.SetSiblingIndex(0);
    Canvas& overlay = overlayObject.AddComponent<Canvas>();
    overlayObject.AddComponent<GraphicRaycaster>();
    ui.AddImage("Popup", {100, 100}, {0, 0}, kBlue, &overlayObject.transform);
    ui.Frame();
    const Vec2 centre{640, 360};

    auto names = [&] {
        std::vector<std::string> out;
        for (const RaycastResult& r : ui.events->RaycastAll(centre)) out.push_back(r.gameObject->name);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Front", "Back", "Popup"}));
    overlay.sortingOrder = 1;
    EXPECT_EQ(names(), (std::vector<std::string>{"Popup", "Front", "Back"}));
    // Two ways out of the hits: Front is still drawn but takes no pointer, Back is inactive
    // altogether.
    front.raycastTarget = false;
    back.gameObject.SetActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Popup"}));
    EXPECT_TRUE(ui.events->RaycastAll({5, 5}).empty());
}

struct WorldClickCounter : Behaviour {
    int clicks = 0;
    void OnMouseUpAsButton() override { ++clicks; }
};

TEST(UiRaycast, AUiHitBlocksTheWorldClickBehindIt) {
    UiScene ui;
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<Camera>();
    GameObject& square = GameObject::Create("Square");
    square.AddComponent<SpriteRenderer>();
    square.AddComponent<BoxCollider2D>();
    auto& counter = square.AddComponent<WorldClickCounter>();
    Image& cover = ui.AddImage("Cover", {300, 300}, {0, 0}, kRed);
    ui.Frame();

    ui.host.Click({640, 360});
    EXPECT_EQ(counter.clicks, 0);
    EXPECT_TRUE(ui.host.world.IsPointerOverUi({640, 360}));
    // The cover is still drawn but lets the pointer through, so the same click now reaches the
    // square.
    cover.raycastTarget = false;
    ui.host.Click({640, 360});
    EXPECT_EQ(counter.clicks, 1);
}

TEST(RectMaskClip, ClipsDescendantsToTheMaskAndItsPointerArea) {
    UiScene ui;
    GameObject& holder = GameObject::Create("Holder", &ui.canvasObject->transform);
    holder.AddComponent<RectMask>();
    holder.transform.sizeDelta = {300, 600};
    // The mask spans -300 to 0 around the canvas centre, which is 440 to 640 in pixels. The
    // child's offset of 150 puts it back on the centre, so it reaches 450 units to either side and
    // is cut on both.
    holder.transform.localPosition = {-150, 0, 0};
    ui.AddImage("Illustration", {900, 600}, {150, 0}, kRed, &holder.transform);
    ui.AddImage("Outside", {100, 100}, {400, 0}, kGreen);

    const DrawList& frame = ui.Frame();
    const DrawnQuad picture = QuadsOf(frame, kRed).at(0);
    ASSERT_TRUE(picture.clip.has_value());
    EXPECT_NEAR(picture.clip->x, 640 - 300 * kScale, 1);
    EXPECT_NEAR(picture.clip->width, 300 * kScale, 1);
    EXPECT_NEAR(picture.clip->height, 600 * kScale, 1);
    EXPECT_FALSE(QuadsOf(frame, kGreen).at(0).clip.has_value());

    // The mask widens as the reveal moves on (local x and width change together).
    holder.transform.sizeDelta.Edit().x = 600;
    holder.transform.localPosition.Edit().x = 0;
    EXPECT_NEAR(QuadsOf(ui.Frame(), kRed).at(0).clip->width, 600 * kScale, 1);

    // The part of the child outside the mask takes no pointer.
    EXPECT_EQ(ui.events->RaycastAll({640 + 320 * kScale, 360}).size(), 0u);
    // 100 units is inside the mask's right edge at 300. The 320 above is past that edge yet still
    // over the child, which now reaches 600, and short of Outside, which starts at 350, so the
    // mask alone explains the miss.
    EXPECT_EQ(ui.events->RaycastAll({640 + 100 * kScale, 360}).at(0).gameObject->name, "Illustration");
}


TEST(CanvasGroupDraw, AGroupFadedOutDrawsNothingOfItsSubtreeAndFadedHalfDrawsAtHalf) {
    uitest::UiScene ui;
    Image& panel = ui.AddImage("Panel", {400, 400}, {0, 0}, uitest::kRed);
    // The group sits on the panel itself, so its fade covers the panel's own image as well as the
    // children.
    CanvasGroup& group = panel.gameObject.AddComponent<CanvasGroup>();
    ui.AddImage("Inside", {100, 100}, {0, 0}, uitest::kBlue, &panel.transform);
    GameObject& label = GameObject::Create("Label", &panel.transform);
    label.transform.sizeDelta = {300, 80};
    Text& text = label.AddComponent<Text>();
    text.text = "Ahoj";
    text.color = {0, 0, 0, 1};
    ui.AddImage("Beside", {100, 100}, {600, 0}, uitest::kGreen);

    group.alpha = 0;
    const DrawList& hidden = ui.Frame();
    // Alpha 0 leaves the quads out of the list instead of adding transparent ones.
    EXPECT_EQ(uitest::Quads(hidden).size(), 1u) << "only the image beside the group";
    EXPECT_EQ(uitest::QuadsOf(hidden, uitest::kGreen).size(), 1u);

    // The image and text colours have alpha 1 themselves, so they must come out at 0.5 with red,
    // green and blue unchanged.
    group.alpha = 0.5f;
    const DrawList& half = ui.Frame();
    EXPECT_EQ(uitest::QuadsOf(half, {1, 0, 0, 0.5f}).size(), 1u);
    EXPECT_EQ(uitest::QuadsOf(half, {0, 0, 1, 0.5f}).size(), 1u);
    EXPECT_EQ(uitest::QuadsOf(half, {0, 0, 0, 0.5f}).size(), 4u) << "one quad per letter";
}

}  // namespace
