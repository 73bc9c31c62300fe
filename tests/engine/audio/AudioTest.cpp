/*
 * Decodes small sound files and checks the resulting 16-bit samples, rate, channels and length.
 * One recording stored in several WAV formats is compared sample by sample with its 16-bit form,
 * an Ogg file goes through the resource loader, and damaged buffers are made by cutting or
 * patching a good file in memory.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioCodec.h"
#include "engine/log/Log.h"
#include "engine/resources/FileIo.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

// A failed read is reported with the file's name and yields an empty vector, because gtest's
// ASSERT macros cannot be used in a function that returns a value.
std::vector<uint8_t> Fixture(const std::string& name) {
    auto bytes = ReadFileBytes(std::string(PD_TEST_DATA_DIR) + "/Audio/" + name);
    EXPECT_TRUE(bytes) << name;
    return bytes ? *bytes : std::vector<uint8_t>{};
}

TEST(AudioDecoding, WavSampleFormatsAllDecodeToTheSameSixteenBitSignal) {
    // The same 0.25 s tone at 8 kHz, written by sox in each sample format.
    auto reference = DecodeWav(Fixture("tone16.wav"), "tone16");
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->sampleRate, 8000);
    EXPECT_EQ(reference->channels, 1);
    // 0.25 s at 8000 samples per second is 2000 samples.
    EXPECT_EQ(reference->samples.size(), 2000u);
    EXPECT_DOUBLE_EQ(reference->Length(), 0.25);

    const struct {
        const char* file;
        int tolerance;  // an 8-bit sample keeps only the top byte
    } formats[] = {{"tone8.wav", 256}, {"tone24.wav", 1}, {"tone32.wav", 1}, {"tonefloat.wav", 2}};
    for (const auto& format : formats) {
        std::string error;
        auto clip = DecodeWav(Fixture(format.file), format.file, &error);
        ASSERT_TRUE(clip) << format.file << ": " << error;
        // Equal sizes are required before the loop below, which indexes both sample arrays with
        // one counter.
        ASSERT_EQ(clip->samples.size(), reference->samples.size()) << format.file;
        EXPECT_DOUBLE_EQ(clip->Length(), 0.25) << format.file;
        // Keeps the largest single difference, so one bad sample fails the test instead of being
        // averaged away.
        int worst = 0;
        for (size_t i = 0; i < clip->samples.size(); ++i)
            worst = std::max(worst, std::abs(clip->samples[i] - reference->samples[i]));
        EXPECT_LE(worst, format.tolerance) << format.file;
    }
}

TEST(AudioDecoding, OggLengthChannelsAndNameThroughResources) {
    Resources::SetRoot(PD_TEST_DATA_DIR);
    auto clip = Resources::LoadAudioClip("Audio/voice");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "voice");
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_NEAR(clip->Length(), 0.6, 0.001);
    // Length and channel count could be right even if the samples were all zero, so the peak is
    // checked too.
    int16_t loudest = 0;
    for (int16_t s : clip->samples) loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(s)));
    EXPECT_GT(loudest, 8000) << "decoded to silence";
}

TEST(AudioDecoding, DamagedWavIsRefusedOrCutNeverOverread) {
    std::vector<uint8_t> wav = Fixture("tone16.wav");
    // Cut mid-data: the data chunk claims more than is there.
    std::vector<uint8_t> cut(wav.begin(), wav.begin() + 44 + 1001);
    auto clip = DecodeWav(cut, "cut");
    ASSERT_TRUE(clip);
    // 1001 bytes of data remain after the 44 header bytes: 500 whole 16-bit samples, with the odd
    // last byte dropped.
    EXPECT_EQ(clip->samples.size(), 500u);

    std::string error;
    // 30 bytes end inside the header, so there is nothing to decode and the error text must be
    // filled in.
    EXPECT_FALSE(DecodeWav(std::vector<uint8_t>(wav.begin(), wav.begin() + 30), "short", &error));
    EXPECT_FALSE(error.empty());
    std::vector<uint8_t> zeroChannels = wav;
    // The count is a little-endian 16-bit value of 1, so clearing its low byte makes it 0.
    zeroChannels[22] = 0;  // channel count in the fmt chunk
    EXPECT_FALSE(DecodeWav(zeroChannels, "zero"));
    // The right opening signature alone is not enough to be accepted.
    EXPECT_FALSE(DecodeOgg(std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 0}, "junk"));
    EXPECT_FALSE(DecodeAudio({}, "empty"));
}

}  // namespace
