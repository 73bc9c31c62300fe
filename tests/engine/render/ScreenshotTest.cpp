/*
 * Draws one small scene through the SDL back end with its software renderer and checks the real
 * pixels, so that camera mapping, tinting, canvas scaling and text are tested together. The back
 * end, world and driver are set up by hand, one step draws the frame, and ReadPixels copies it for
 * the checks. The helpers at the top read that copy with y counted from the top.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "UiTestKit.h"
#include "engine/host/DefaultSystems.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
};

// Rows are stored one after another with four bytes per pixel, and alpha is left out of the
// result. There is no bounds check, so x and y must lie inside the picture.
Rgb PixelAt(const PixelImage& image, int x, int y) {
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2]};
}

// The tolerance of 3 byte steps leaves room for rounding in blending and scaling.
void ExpectPixel(const PixelImage& image, int x, int y, Rgb expected, int tolerance = 3) {
    const Rgb p = PixelAt(image, x, y);
    EXPECT_NEAR(p.r, expected.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p.g, expected.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p.b, expected.b, tolerance) << "at " << x << "," << y;
}

// Pixels in a rectangle (y down) brighter than the threshold in every channel.
int BrightPixels(const PixelImage& image, int left, int top, int right, int bottom, int threshold = 200) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const Rgb p = PixelAt(image, x, y);
            if (p.r > threshold && p.g > threshold && p.b > threshold) ++count;
        }
    return count;
}

TEST(Screenshot, SpriteTintCzechTextAndButtonOnTheSoftwareRenderer) {
    // Both variables must be set before the back end is created, because SDL reads them when it
    // starts its subsystems. With the dummy drivers the test needs no display or sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Resources::SetRoot(PD_ASSETS_DIR);
    SdlBackendSettings settings;
    settings.size = {320, 180};
    settings.vsync = false;
    settings.audio = false;
    settings.softwareRenderer = true;
    std::string error;
    std::unique_ptr<SdlBackend> backend = SdlBackend::Create(settings, &error);
    ASSERT_TRUE(backend) << error;
    World world;
    InstallDefaultSystems(world);
    Driver driver(world, *backend);

    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    Camera& camera = cameraObject.AddComponent<Camera>();
    // 180 pixels / (2 * 0.9 units) = 100.
    camera.orthographicSize = 0.9f;  // 100 pixels per unit
    camera.backgroundColor = {0.1f, 0.1f, 0.2f, 1};
    // A white 4×4 pixel-art sprite, 0.4 units (40 pixels) wide, tinted, left of centre.
    auto texture = std::make_shared<Texture>(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255), "white");
    texture->smooth = false;
    GameObject& spriteObject = GameObject::Create("Sprite");
    spriteObject.transform.localPosition = {-1, 0, 0};
    SpriteRenderer& sprite = spriteObject.AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite::FromTexture(texture, 10);
    sprite.color = {0.2f, 0.8f, 0.4f, 1};

    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<CanvasScaler>();  // 1920×1080 units on 320×180 pixels: 1/6
    GameObject& buttonObject = GameObject::Create("Button", &canvasObject.transform);
    buttonObject.transform.sizeDelta = {600, 240};
    buttonObject.transform.localPosition = {450, -300, 0};
    buttonObject.AddComponent<Image>().color = {0.9f, 0.3f, 0.1f, 1};
    buttonObject.AddComponent<Button>();
    GameObject& labelObject = GameObject::Create("Label", &canvasObject.transform);
    labelObject.transform.sizeDelta = {1800, 200};
    labelObject.transform.localPosition = {0, 350, 0};
    Text& label = labelObject.AddComponent<Text>();
    label.text = "Žluťoučký kůň";
    label.fontSize = 150;
    label.alignment = TextAnchor::MiddleCenter;

    driver.Step();
    PixelImage shot;
    ASSERT_TRUE(backend->ReadPixels(shot));
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 180);

    // Channels are the float times 255: 0.1 gives 25.5, rounded to 26, and 0.2 gives 51.
    ExpectPixel(shot, 5, 100, {26, 26, 51});      // background
    ExpectPixel(shot, 60, 90, {51, 204, 102});    // sprite centre: (−1, 0) → (60, 90)
    // The sprite reaches 20 pixels to each side of x 60, so its left edge is at 40: 41 is inside
    // and 38 outside.
    ExpectPixel(shot, 41, 90, {51, 204, 102});    // just inside its left edge (40 px wide)
    ExpectPixel(shot, 38, 90, {26, 26, 51});      // just outside
    // The size of 600 by 240 units is 100 by 40 pixels, so the button covers x 185 to 285 and y
    // 120 to 160.
    ExpectPixel(shot, 235, 140, {230, 77, 26});    // button: centre (160 + 75, 90 + 50)
    // The text: white glyphs inside its band (y 13…46), none below it.
    EXPECT_GT(BrightPixels(shot, 10, 13, 310, 47), 300);
    // The band ends at 120, where the button begins. The sprite does lie within it, but its red of
    // 51 is far below the threshold.
    EXPECT_EQ(BrightPixels(shot, 0, 60, 320, 120), 0);
    // Nine letters and three; the space adds no quad. Asking for white leaves out the tinted
    // sprite and the orange button.
    EXPECT_EQ(uitest::QuadsOf(RenderSystem::LastFrameOf(world), Color::White()).size(), 12u) << "one quad per letter";
}

}  // namespace
