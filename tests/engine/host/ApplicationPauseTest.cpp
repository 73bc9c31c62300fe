// A paused application (a hidden page) holds the game clock and its sounds, and resumes without
// jumping ahead by the time it was away.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/host/Application.h"

using namespace engine;

namespace {

class PauseRecordingAudio final : public AudioDevice {
public:
    int Play(const AudioClip&, float, double, bool) override { return -1; }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void SetMasterVolume(float) override {}
    void SetPaused(bool paused) override { calls.push_back(paused); }
    std::vector<bool> calls;
};

// A back end on a clock the test moves by hand.
class ClockBackend final : public Backend {
public:
    Vec2i ScreenSize() const override { return {320, 240}; }
    void PumpEvents(std::vector<InputEvent>&) override {}
    void Render(const DrawList&) override {}
    bool ReadPixels(PixelImage&) override { return false; }
    AudioDevice& Audio() override { return audio; }
    double Seconds() const override { return now; }
    PauseRecordingAudio audio;
    double now = 0;
};

TEST(ApplicationPause, TheClockAndTheSoundsStandStillWhilePausedAndResumeWithoutAJump) {
    World world;
    world.Loader().AddSceneToBuild("Empty", [](Scene&) {});
    world.Loader().LoadScene(0);
    ClockBackend backend;
    Application application(world, backend);
    auto frameAt = [&](double seconds) {
        backend.now = seconds;
        ASSERT_TRUE(application.Frame());
    };
    frameAt(1.00);
    frameAt(1.05);
    const double before = world.Clock().Time();
    const long long framesBefore = world.Clock().FrameCount();

    application.SetPaused(true);
    application.SetPaused(true);  // told twice, paused once
    for (double t = 1.1; t < 30; t += 5) frameAt(t);
    EXPECT_EQ(world.Clock().Time(), before);
    EXPECT_EQ(world.Clock().FrameCount(), framesBefore);

    application.SetPaused(false);
    frameAt(40.0);
    frameAt(40.05);
    EXPECT_NEAR(world.Clock().Time() - before, 0.05, 1e-9) << "the time away is not played";
    EXPECT_EQ(backend.audio.calls, (std::vector<bool>{true, false}));
}

}  // namespace
