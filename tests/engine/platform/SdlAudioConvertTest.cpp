/*
 * Converts generated clips to the device's sample format and compares the result frame by frame. A
 * ramp, whose value tells its position, shows lost, doubled or misplaced frames at offsets and
 * loop joins; a sine shows that resampling keeps length and pitch. Results are raw bytes, read
 * here as interleaved 16-bit stereo.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/platform/sdl/SdlAudioConvert.h"

using namespace engine;

namespace {

// Frame i holds RampAt(i), so a frame out of place shows.
int RampAt(size_t i) { return static_cast<int>(i % 30000) - 15000; }

AudioClip Ramp(int frames, int rate) {
    AudioClip clip;
    clip.name = "ramp";
    clip.sampleRate = rate;
    for (int i = 0; i < frames; ++i) clip.samples.push_back(static_cast<int16_t>(RampAt(i)));
    return clip;
}

// Points into the vector, so it is valid only while that lives unchanged.
const int16_t* Frames(const std::vector<uint8_t>& bytes) { return reinterpret_cast<const int16_t*>(bytes.data()); }

// Clips longer than one piece of the conversion, so the joins between pieces are crossed.
TEST(SdlAudioConvert, AClipFromItsOffsetAndALoopRoundToItComeOutWholeInTheDevicesLayout) {
    const AudioClip clip = Ramp(40000, 22050);
    const SdlAudioFormat stereo{AUDIO_S16SYS, 2, 22050};
    struct Case {
        size_t skip;
        bool loop;
        size_t frames;
    };
    // From offset 30000 a single play has 10000 frames left. A loop gives all 40000: frames 30000
    // to 39999, then 0 to 29999.
    for (const Case c : {Case{0, false, 40000}, Case{30000, false, 10000}, Case{30000, true, 40000}}) {
        const std::vector<uint8_t> out = ConvertClip(clip, c.skip, c.loop, stereo);
        // Four bytes a frame, two channels of 16 bits. Asserted, so the loop below cannot read
        // past the end.
        ASSERT_EQ(out.size(), c.frames * 4) << c.skip << (c.loop ? " looped" : "");
        const int16_t* samples = Frames(out);
        for (size_t i = 0; i < c.frames; ++i) {
            const int expected = RampAt((c.skip + i) % 40000);
            ASSERT_NEAR(samples[2 * i], expected, 1) << "frame " << i;  // through floats and back
            ASSERT_EQ(samples[2 * i + 1], samples[2 * i]) << "frame " << i;
        }
    }
    EXPECT_TRUE(ConvertClip(clip, 40000, false, stereo).empty()) << "an offset past the end";
}

TEST(SdlAudioConvert, ResampledClipsKeepTheirLengthAndTakeNoMoreRoomThanTheResult) {
    AudioClip tone;
    tone.name = "tone";
    tone.sampleRate = 22050;
    // 441 Hz at 22050 Hz is 50 frames a period, so three seconds hold 1323 whole periods and the
    // loop closes without a step.
    for (int i = 0; i < 22050 * 3; ++i) tone.samples.push_back(static_cast<int16_t>(10000 * std::sin(i * 2 * M_PI * 441 / 22050)));
    const std::vector<uint8_t> out = ConvertClip(tone, 0, true, {AUDIO_S16SYS, 2, 48000});
    EXPECT_EQ(out.size(), 48000u * 3 * 4) << "a loop keeps its length";
    EXPECT_LE(out.capacity(), out.size() + 48000u * 4) << "room for the result and a little, no more";
    // Still the same tone: 441 Hz at 48 kHz, a quarter period in.
    const int16_t* samples = Frames(out);
    // One second holds 441 whole periods, so the sine starts afresh at frame 48000. A quarter
    // period is 48000 / 441 / 4, or 27 in whole numbers, where the tone is near its peak of 10000.
    const size_t quarter = 48000 + 48000 / 441 / 4;
    EXPECT_NEAR(samples[2 * quarter], 10000, 600);
    EXPECT_EQ(samples[2 * quarter], samples[2 * quarter + 1]);
}

}  // namespace
