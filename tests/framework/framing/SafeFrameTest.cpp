// The safe frame's strips and scale, and the camera crop, on screens of several shapes.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/TestHost.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framing/CameraCrop.h"
#include "framing/SafeFrame.h"
#include "framing/SafeFrameTemplate.h"

using namespace engine;
using Orvane::SafeFrame::SafeFrame;
using Orvane::SafeFrame::Strip;

namespace {

// The view is twice orthographicSize high, so the 5 used in these tests gives 10 world units; the
// width follows from the screen shape.
Camera& AddCamera(float orthographicSize) {
    GameObject& object = GameObject::Create("Main Camera");
    object.tag = "MainCamera";
    auto& camera = object.AddComponent<Camera>();
    camera.orthographicSize = orthographicSize;
    return camera;
}

// at() throws for a location without a strip, so this helper is for frames that have all four.
GameObject& StripObject(const SafeFrame& frame, Strip::Location location) {
    return frame.Strips().at(location)->gameObject;
}

TEST(SafeFrame, FitsTheProjectRatioInsideTheCameraAndCoversTheRestWithStrips) {
    struct Case {
        const char* name;
        Vec2i screen;
        bool stripsVisible;
        SafeFrame::Aspect aspect;
        Vec2 camera, frame;
        // Only the top and left strips are listed; the bottom and right ones must mirror them,
        // with the same scale and the opposite position.
        float topY, topThickness, leftX, leftThickness, scale;
    };
    // The first row by numbers: the camera is 13.33 x 10, and 16:9 at that width is 13.33 x 9 / 16
    // = 7.5 high. This leaves (10 - 7.5) / 2 = 1.25 for each bar, and the scale is 7.5 / 10 =
    // 0.75. The top strip's position is 3.75, the edge of the frame and not the middle of the bar.
    // In the 2:1 row the frame is 17.78 wide, so each side gets (20 - 17.78) / 2 = 1.11.
    const Case cases[] = {
        {"4:3 camera: bars above and below", {1024, 768}, true, SafeFrame::Aspect::CameraIsNarrower,
         {40.f / 3, 10}, {40.f / 3, 7.5f}, 3.75f, 1.25f, -20.f / 3, 0, 0.75f},
        {"2:1 camera: bars left and right", {2000, 1000}, true, SafeFrame::Aspect::CameraIsWider,
         {20, 10}, {160.f / 9, 10}, 5, 0, -80.f / 9, 10.f / 9, 1},
        {"exact 16:9 camera: every strip of thickness 0", {1920, 1080}, true, SafeFrame::Aspect::CameraEquals,
         {160.f / 9, 10}, {160.f / 9, 10}, 5, 0, -80.f / 9, 0, 1},
        {"strips off: placed but not drawn", {1024, 768}, false, SafeFrame::Aspect::CameraIsNarrower,
         {40.f / 3, 10}, {40.f / 3, 7.5f}, 3.75f, 1.25f, -20.f / 3, 0, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost host(c.screen);
        AddCamera(5);
        // The capture starts before the frame is made, so a complaint from its set-up would be
        // seen as well.
        LogCapture log;
        SafeFrame& frame = Orvane::SafeFrame::CreateSafeFrame(Color{0.1f, 0.2f, 0.3f, 1}, c.stripsVisible);
        host.Step();

        EXPECT_TRUE(log.Lines().empty()) << "four strips, one per location: no scene error";
        EXPECT_EQ(frame.GetAspect(), c.aspect);
        EXPECT_NEAR(frame.CameraDimensions().x, c.camera.x, 1e-4);
        EXPECT_NEAR(frame.CameraDimensions().y, c.camera.y, 1e-4);
        EXPECT_NEAR(frame.SafeFrameDimensions().x, c.frame.x, 1e-4);
        EXPECT_NEAR(frame.SafeFrameDimensions().y, c.frame.y, 1e-4);
        EXPECT_NEAR(frame.Scale(), c.scale, 1e-5);

        const Transform& top = StripObject(frame, Strip::Location::Top).transform;
        const Transform& bottom = StripObject(frame, Strip::Location::Bottom).transform;
        const Transform& left = StripObject(frame, Strip::Location::Left).transform;
        const Transform& right = StripObject(frame, Strip::Location::Right).transform;
        EXPECT_NEAR(top.localPosition->y, c.topY, 1e-4);
        EXPECT_NEAR(bottom.localPosition->y, -c.topY, 1e-4);
        EXPECT_NEAR(top.localScale->x, c.frame.x, 1e-4) << "as long as the frame is wide";
        EXPECT_NEAR(top.localScale->y, c.topThickness, 1e-4);
        EXPECT_EQ(bottom.localScale, top.localScale);
        EXPECT_NEAR(left.localPosition->x, c.leftX, 1e-4);
        EXPECT_NEAR(right.localPosition->x, -c.leftX, 1e-4);
        // The side strips also keep their length in x and their thickness in y, so x is compared
        // with the height of the frame here.
        EXPECT_NEAR(left.localScale->x, c.frame.y, 1e-4) << "as long as the frame is high";
        EXPECT_NEAR(left.localScale->y, c.leftThickness, 1e-4);
        EXPECT_EQ(right.localScale, left.localScale);
        EXPECT_EQ(top.localScale->z, 0);

        // Visibility touches the renderers only: the row with strips off has the same places and
        // sizes as the first row.
        for (const auto& [location, strip] : frame.Strips()) {
            const auto* renderer = strip->GetComponent<SpriteRenderer>();
            EXPECT_EQ(renderer->IsEnabled(), c.stripsVisible);
            EXPECT_EQ(renderer->color, (Color{0.1f, 0.2f, 0.3f, 1}));
        }
    }
}

TEST(SafeFrame, FollowsTheScreenShapeEveryFrame) {
    TestHost host({1920, 1080});
    AddCamera(5);
    SafeFrame& frame = Orvane::SafeFrame::CreateSafeFrame(Color::Black());
    host.Step();
    EXPECT_EQ(frame.GetAspect(), SafeFrame::Aspect::CameraEquals);
    host.backend.SetScreenSize({1024, 768});
    // The test calls nothing on the frame after the screen changes; stepping the host must be
    // enough for it to measure again.
    host.Step(2);
    EXPECT_EQ(frame.GetAspect(), SafeFrame::Aspect::CameraIsNarrower);
    EXPECT_NEAR(frame.Scale(), 0.75f, 1e-5);
}

TEST(SafeFrame, AMissingOrDoubledStripIsAClearSceneErrorAndTheFrameKeepsWorking) {
    TestHost host({1024, 768});
    AddCamera(5);
    LogCapture log;
    GameObject& object = GameObject::Create("Broken Frame");
    // The object stays inactive while it is put together, because each location is set only after
    // its strip is added. The frame thus wakes when the whole set of children is in place.
    object.SetActive(false);
    // Two Top strips and one Left: this gives one duplicate and leaves Bottom and Right without a
    // strip.
    for (Strip::Location location : {Strip::Location::Top, Strip::Location::Top, Strip::Location::Left})
        GameObject::Create("Strip", &object.transform).AddComponent<Strip>().location = location;
    SafeFrame& frame = object.AddComponent<SafeFrame>();
    object.SetActive(true);
    // Several frames are run to show that the errors do not stop the updates.
    host.Step(3);

    EXPECT_TRUE(log.AnyContains("SafeFrame \"Broken Frame\": a second Top strip"));
    EXPECT_TRUE(log.AnyContains("SafeFrame \"Broken Frame\" has no Bottom strip"));
    EXPECT_TRUE(log.AnyContains("SafeFrame \"Broken Frame\" has no Right strip"));
    EXPECT_FALSE(log.AnyContains("has no Top strip"));
    // One Top and the Left; the second Top is reported and not kept.
    EXPECT_EQ(frame.Strips().size(), 2u);
    // The same place and scale as for a complete frame on a 4:3 screen, so the strips that are
    // there are still laid out.
    EXPECT_NEAR(frame.Strips().at(Strip::Location::Top)->transform.localPosition->y, 3.75f, 1e-4);
    EXPECT_NEAR(frame.Scale(), 0.75f, 1e-5);
}

TEST(CameraCrop, CropsTheViewportToTheTargetRatioOnceWhenItStarts) {
    struct Case {
        Vec2i screen;
        Rect viewport;
    };
    // The crop keeps 16:9 and centres it. At 2400 x 1080 the ratio is 2.222, so the width is 1.778
    // / 2.222 = 0.8 with 0.1 left on each side. At 1024 x 768 the height is 1.333 / 1.778 = 0.75
    // with 0.125 above and below.
    const Case cases[] = {
        {{1920, 1080}, {0, 0, 1, 1}},
        {{2400, 1080}, {0.1f, 0, 0.8f, 1}},
        {{1024, 768}, {0, 0.125f, 1, 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + " x " + std::to_string(c.screen.y));
        TestHost host(c.screen);
        Camera& camera = AddCamera(5);
        camera.gameObject.AddComponent<CameraCrop>();
        host.Step();
        EXPECT_NEAR(camera.rect->x, c.viewport.x, 1e-6);
        EXPECT_NEAR(camera.rect->y, c.viewport.y, 1e-6);
        EXPECT_NEAR(camera.rect->width, c.viewport.width, 1e-6);
        EXPECT_NEAR(camera.rect->height, c.viewport.height, 1e-6);

        // A crop made anew for a square screen would have the full width of 1, so the 0.8 of the
        // 2400 x 1080 row shows that the first crop stands.
        host.backend.SetScreenSize({800, 800});
        host.Step(2);
        EXPECT_NEAR(camera.rect->width, c.viewport.width, 1e-6) << "a later screen change keeps the first crop";
    }
}

}  // namespace
