/*
 * Drives SdlMixer without an audio device, by calling Mix directly as the device would and
 * comparing exact sample values. StereoClip builds short clips in the mixer's own format, Play
 * turns them into voices, and the Mix helper pulls the next frames and returns their left channel.
 * Each pull moves the playing voices on, so the order and length of the pulls inside a test are
 * part of what it expects.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/platform/sdl/SdlMixer.h"

using namespace engine;

namespace {

// In the device's own format, so no conversion changes the numbers.
AudioClip StereoClip(std::vector<int16_t> frames) {
    AudioClip clip;
    clip.sampleRate = SdlMixer::kFrequency;
    clip.channels = 2;
    // A value becomes one frame with the same left and right sample, so {1, 2} is stored as 1, 1,
    // 2, 2.
    for (int16_t v : frames) clip.samples.insert(clip.samples.end(), {v, v});
    return clip;
}

// The left channel of the next `frames` frames the device would get.
std::vector<int> Mix(SdlMixer& mixer, int frames) {
    // Filled with a value no case expects, so frames the mixer left unwritten would show up
    // instead of passing for silence.
    std::vector<int16_t> stream(static_cast<size_t>(frames) * 2, 12345);
    mixer.Mix(reinterpret_cast<uint8_t*>(stream.data()), frames * 2 * static_cast<int>(sizeof(int16_t)));
    std::vector<int> left;
    for (int i = 0; i < frames; ++i) left.push_back(stream[static_cast<size_t>(i) * 2]);
    return left;
}

TEST(SdlMixer, VoicesAreScaledByTheirLevelAndAddedWithClipping) {
    struct Case {
        const char* what;
        float volumeA, volumeB, master;
        int16_t a, b;
        int expected;
    };
    const Case cases[] = {
        {"both whole", 1, 1, 1, 1000, 2000, 3000},
        {"half of one (level 64 of 128)", 0.5f, 1, 1, 1001, 0, 500},
        {"master halves both", 1, 1, 0.5f, 1000, 2000, 1500},
        {"silent voice", 0, 1, 1, 1000, 7, 7},
        {"clipped high", 1, 1, 1, 30000, 30000, 32767},
        {"clipped low", 1, 1, 1, -30000, -30000, -32768},
    };
    // A new mixer per case keeps voices and volume of the case before out of the sum.
    for (const Case& c : cases) {
        SdlMixer mixer;
        mixer.SetMasterVolume(c.master);
        ASSERT_GE(mixer.Play(StereoClip({c.a, c.a}), c.volumeA, 0, false), 0) << c.what;
        ASSERT_GE(mixer.Play(StereoClip({c.b, c.b}), c.volumeB, 0, false), 0) << c.what;
        // Half volume gives 1001 * 64 / 128 = 500.5, cut to 500. Two voices at 30000 add up to
        // 60000 and are held at 32767 instead of wrapping round.
        EXPECT_EQ(Mix(mixer, 2), (std::vector<int>{c.expected, c.expected})) << c.what;
    }
}

TEST(SdlMixer, VoicesStartAtTheirStartEndOrLoopAndHoldWhilePaused) {
    SdlMixer mixer;
    // Asked for before the device plays anything: the first buffer starts with its first sample.
    const int once = mixer.Play(StereoClip({1, 2, 3}), 1, 0, false);
    // One and a half frames lies in the middle of the second frame, so a rounding error in the
    // division cannot move the start to a neighbouring one.
    const int looped = mixer.Play(StereoClip({100, 200}), 1, 1.5 / SdlMixer::kFrequency, true);
    ASSERT_GE(once, 0);
    ASSERT_GE(looped, 0);
    // The loop starts at its offset (its second frame) and wraps within one buffer; the other ends.
    EXPECT_EQ(Mix(mixer, 5), (std::vector<int>{201, 102, 203, 100, 200}));
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looped));

    mixer.SetPaused(true);
    EXPECT_EQ(Mix(mixer, 2), (std::vector<int>{0, 0}));
    mixer.SetPaused(false);
    // The five frames before the pause ended on the loop's 200, so 100 comes next. Had the
    // position run on during the pause, other offsets would show.
    EXPECT_EQ(Mix(mixer, 2), (std::vector<int>{100, 200})) << "resumes where it was held";

    mixer.Stop(looped);
    EXPECT_FALSE(mixer.IsPlaying(looped));
    EXPECT_EQ(Mix(mixer, 1), (std::vector<int>{0}));
}

TEST(SdlMixer, StaleIdsNeverTouchANewerVoiceAndAFullMixerRefuses) {
    SdlMixer mixer;
    const AudioClip clip = StereoClip({1000});
    const int first = mixer.Play(clip, 1, 0, false);
    mixer.Stop(first);
    const int second = mixer.Play(clip, 1, 0, false);
    ASSERT_GE(second, 0);
    EXPECT_NE(second, first) << "the same slot, a new id";
    // These calls use the id of the stopped voice. If an id were just a slot number, they would
    // stop or silence the second voice.
    mixer.Stop(first);
    mixer.SetVolume(first, 0);
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_EQ(Mix(mixer, 1), (std::vector<int>{1000}));

    EXPECT_EQ(mixer.Play(clip, 1, 1.0, false), -1) << "offset past the end";
    EXPECT_EQ(mixer.Play(AudioClip{}, 1, 0, false), -1) << "no samples";
    // Looping voices do not end by themselves, so this many plays fill the mixer whether or not
    // the finished voice has already given up its slot. Refusals inside the loop are not checked.
    for (int i = 0; i < SdlMixer::kVoices; ++i) mixer.Play(clip, 1, 0, true);
    EXPECT_EQ(mixer.Play(clip, 1, 0, false), -1) << "every voice busy";
}

}  // namespace
