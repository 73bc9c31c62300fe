/*
 * Runs the SDL back end on SDL's dummy video and audio drivers, so neither a screen nor a sound
 * device is needed. A frame is a PumpEvents, which shows the one before, then a Render of a draw
 * list, after which ReadPixels can fetch the picture. On this path the tests check colours and
 * clipping, that unchanged frames are not drawn again, and when textures are uploaded or decoded
 * anew. The rest covers voice numbers and the silent fallback without a sound device.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/platform/sdl/SdlBackend.h"

using namespace engine;

namespace {

struct Rgba {
    int r, g, b, a;
};

// Rows follow each other from the top, four bytes a pixel: in a 64 wide image, (8, 8) starts at
// byte (8 * 64 + 8) * 4 = 2080. The point must lie inside the image.
Rgba PixelAt(const PixelImage& image, int x, int y) {
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Software rendering and filtering may differ from exact maths by a few units.
void ExpectPixel(const PixelImage& image, int x, int y, Rgba expected, int tolerance = 3) {
    const Rgba p = PixelAt(image, x, y);
    EXPECT_NEAR(p.r, expected.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p.g, expected.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p.b, expected.b, tolerance) << "at " << x << "," << y;
}

void AddRect(DrawList& list, const Texture* texture, float x0, float y0, float x1, float y1, Color color,
             std::optional<ClipRect> clip = std::nullopt) {
    // Clockwise from the top left, with y growing downwards. Texture coordinate (0, 0) sits at the
    // top left, which matches pixels stored top row first.
    const Vertex corners[4] = {{{x0, y0}, color, {0, 0}},
                               {{x1, y0}, color, {1, 0}},
                               {{x1, y1}, color, {1, 1}},
                               {{x0, y1}, color, {0, 1}}};
    list.AddQuad(texture, corners, clip);
}

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before Create, as SDL reads these variables when it starts its video and audio.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SdlBackendSettings settings;
        settings.size = {64, 48};
        settings.vsync = false;
        std::string error;
        backend = SdlBackend::Create(settings, &error);
        ASSERT_TRUE(backend) << error;
    }
    std::unique_ptr<SdlBackend> backend;
};

TEST_F(SdlBackendTest, RendersClearsPlainAndTintedTexturedQuadsAndClipsAndReadsTheFrameBack) {
    ASSERT_EQ(backend->ScreenSize(), (Vec2i{64, 48}));
    PixelImage image;
    EXPECT_FALSE(backend->ReadPixels(image)) << "nothing drawn yet";

    // One column: yellow on top, cyan below (stored top row first), drawn without smoothing.
    Texture texture(1, 2, {255, 255, 0, 255, 0, 255, 255, 255});
    texture.smooth = false;

    DrawList list;
    list.Reset({64, 48});
    list.Clear({0.1f, 0.2f, 0.3f, 1});
    AddRect(list, nullptr, 0, 0, 16, 16, {1, 0, 0, 1});
    AddRect(list, &texture, 20, 0, 36, 16, Color::White());
    AddRect(list, &texture, 40, 0, 56, 16, {1, 0, 1, 1});  // tint: yellow → red, cyan → blue
    AddRect(list, nullptr, 56, 0, 64, 16, {1, 1, 1, 0.5f});
    // The quad reaches to (32, 40), but the clip of x, y, width and height lets only x 0 to 7 and
    // y 20 to 27 through. The points (12, 24) and (4, 32) below lie just outside it.
    AddRect(list, nullptr, 0, 20, 32, 40, {0, 1, 0, 1}, ClipRect{0, 20, 8, 8});
    // A clear with a clip fills only that rectangle and leaves what was drawn before it.
    list.Clear({1, 1, 1, 1}, ClipRect{48, 32, 8, 8});
    backend->Render(list);

    ASSERT_TRUE(backend->ReadPixels(image));
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 48);
    // The clear colour in bytes: 0.1, 0.2 and 0.3 times 255 are 25.5, 51 and 76.5, rounded.
    const Rgba background{26, 51, 77, 255};
    ExpectPixel(image, 8, 8, {255, 0, 0, 255});
    ExpectPixel(image, 28, 4, {255, 255, 0, 255});
    ExpectPixel(image, 28, 12, {0, 255, 255, 255});
    ExpectPixel(image, 48, 4, {255, 0, 0, 255});
    ExpectPixel(image, 48, 12, {0, 0, 255, 255});
    // White at half alpha lands midway between background and white, so red is (26 + 255) / 2 =
    // 140.
    ExpectPixel(image, 60, 8, {(26 + 255) / 2, (51 + 255) / 2, (77 + 255) / 2, 255});
    ExpectPixel(image, 4, 24, {0, 255, 0, 255});
    ExpectPixel(image, 12, 24, background);  // clipped away
    ExpectPixel(image, 4, 32, background);
    ExpectPixel(image, 50, 36, {255, 255, 255, 255});
    ExpectPixel(image, 46, 36, background);
    ExpectPixel(image, 40, 44, background);

    // A changed texture is uploaded again.
    texture.SetPixel(0, 1, {1, 0, 0, 1});
    DrawList second;
    second.Reset({64, 48});
    AddRect(second, &texture, 20, 0, 36, 16, Color::White());
    backend->Render(second);
    ASSERT_TRUE(backend->ReadPixels(image));
    // SetPixel counts rows from the bottom, so row 1 of this two-row texture is the upper one,
    // although the bytes are stored top row first.
    ExpectPixel(image, 28, 4, {255, 0, 0, 255});
    ExpectPixel(image, 28, 12, {0, 255, 255, 255});

    std::vector<InputEvent> events;
    backend->PumpEvents(events);
    EXPECT_FALSE(backend->ReadPixels(image)) << "the frame was shown; the target no longer holds it";
}

TEST_F(SdlBackendTest, AFrameThatShowsNothingNewIsNotDrawnAgainYetStillReadsBack) {
    Texture texture(1, 1, {0, 0, 255, 255});
    DrawList list;
    list.Reset({64, 48});
    list.Clear({0, 0, 0, 1});
    AddRect(list, &texture, 0, 0, 32, 48, Color::White());
    std::vector<InputEvent> events;
    PixelImage image;
    const auto frame = [&] {
        backend->PumpEvents(events);
        backend->Render(list);
    };

    frame();
    frame();
    frame();
    // Three frames with the same list and the same texture cost a single drawing.
    EXPECT_EQ(backend->FramesDrawn(), 1);
    ASSERT_TRUE(backend->ReadPixels(image)) << "a screenshot of an idle frame still works";
    ExpectPixel(image, 8, 8, {0, 0, 255, 255});

    // The draw list stays equal here, so the back end has to notice the texture's change itself.
    texture.SetPixel(0, 0, {1, 0, 0, 1});  // same geometry, new texture contents
    frame();
    EXPECT_EQ(backend->FramesDrawn(), 2);
    ASSERT_TRUE(backend->ReadPixels(image));
    ExpectPixel(image, 8, 8, {255, 0, 0, 255});

    backend->SetFullscreen(false);  // a window change: its pixels may be gone
    frame();
    EXPECT_EQ(backend->FramesDrawn(), 3);

    // The list was not reset, so this quad is added to the earlier content and the list differs
    // from the last one drawn.
    AddRect(list, nullptr, 40, 0, 48, 8, {0, 1, 0, 1});
    frame();
    EXPECT_EQ(backend->FramesDrawn(), 4);
    ASSERT_TRUE(backend->ReadPixels(image));
    ExpectPixel(image, 44, 4, {0, 255, 0, 255});
}

// Pictures that can be decoded again keep no pixels once on the GPU; a lost renderer makes its
// textures again from pixels decoded anew. Pixels made in memory stay.
TEST_F(SdlBackendTest, UploadedPicturesLetTheirPixelsGoAndAreDecodedAgainAfterARendererReset) {
    int decodes = 0;
    // Given a decoding function instead of pixels, so the texture can get them again. The counter
    // is captured by reference and must outlive the texture.
    Texture picture(1, 1, [&decodes] {
        ++decodes;
        return std::vector<uint8_t>{0, 0, 255, 255};
    });
    Texture made(1, 1, {0, 255, 0, 255});
    DrawList list;
    list.Reset({64, 48});
    list.Clear({0, 0, 0, 1});
    AddRect(list, &picture, 0, 0, 32, 48, Color::White());
    AddRect(list, &made, 32, 0, 64, 48, Color::White());
    std::vector<InputEvent> events;
    PixelImage image;
    const auto frameShows = [&](Rgba left, Rgba right) {
        backend->PumpEvents(events);
        backend->Render(list);
        ASSERT_TRUE(backend->ReadPixels(image));
        ExpectPixel(image, 8, 8, left);
        ExpectPixel(image, 40, 8, right);
    };

    frameShows({0, 0, 255, 255}, {0, 255, 0, 255});
    EXPECT_EQ(decodes, 1);
    EXPECT_FALSE(picture.HoldsPixels());
    EXPECT_TRUE(made.HoldsPixels());
    // Touches only the corner pixel, away from the points that are checked, yet makes the list
    // differ so that the frame really is drawn.
    list.Clear({0, 0, 0, 1}, ClipRect{0, 0, 1, 1});  // a new frame, same textures: nothing decoded
    frameShows({0, 0, 255, 255}, {0, 255, 0, 255});
    EXPECT_EQ(decodes, 1);

    // A pushed event plays the part of a lost device; the PumpEvents in frameShows takes it from
    // the queue before the next drawing.
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    ASSERT_EQ(SDL_PushEvent(&reset), 1);
    frameShows({0, 0, 255, 255}, {0, 255, 0, 255});
    // Only the picture is decoded a second time; the texture made in memory is uploaded from the
    // pixels it kept.
    EXPECT_EQ(decodes, 2);
    EXPECT_FALSE(picture.HoldsPixels());
}

TEST_F(SdlBackendTest, AudioPlaysOnTheDummyDeviceAndLateStopsNeverHitANewerVoice) {
    AudioDevice& audio = backend->Audio();
    auto* device = dynamic_cast<SdlAudioDevice*>(&audio);
    ASSERT_NE(device, nullptr);
    // Asked first, so a -1 from Play further down cannot come from a device that failed to open.
    EXPECT_TRUE(device->FinishOpening()) << "the dummy driver opens";
    AudioClip clip;
    clip.sampleRate = 22050;
    clip.channels = 1;
    // One second of sound, so an offset of 0.25 s lies inside and 2.0 s past the end, which is
    // refused even for a loop.
    clip.samples.assign(22050, 1000);
    const int first = audio.Play(clip, 0.5f, 0.0, false);
    ASSERT_GE(first, 0);
    audio.SetMasterVolume(0.5f);
    audio.Stop(first);
    const int second = audio.Play(clip, 1, 0.25, true);
    ASSERT_GE(second, 0);
    // The stopped voice's number is not handed out again, which is what lets late calls for it be
    // told apart.
    EXPECT_NE(second, first);
    audio.Stop(first);  // stale: must leave the second voice alone
    audio.SetVolume(first, 0);
    EXPECT_EQ(audio.Play(clip, 1, 2.0, true), -1) << "offset past the end";
    audio.Stop(second);
}

TEST(SdlAudioFallback, NoSoundDeviceMeansSilenceAndOneWarning) {
    // SDL knows no driver of this name, so opening fails. It must be set before the device is
    // made.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    SdlAudioDevice device;
    EXPECT_FALSE(device.FinishOpening());
    // Read before the calls below, and just one line: the missing device is reported once.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.AnyContains("silent"));
    AudioClip clip;
    clip.samples.assign(100, 0);
    EXPECT_EQ(device.Play(clip, 1, 0, false), -1);
    // Stop and volume calls must do no harm without a device, so games need not ask whether there
    // is sound.
    device.Stop(0);
    device.SetMasterVolume(0);
    // The environment belongs to the whole process, so later tests get the dummy driver back.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
