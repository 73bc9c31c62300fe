/*
 * Decodes WAV and OGG Vorbis data held in memory into clips of interleaved 16-bit samples.
 * DecodeAudio picks the decoder by the first four bytes. DecodeWav walks the chunks, has
 * ParseFormat accept or refuse the sample layout, and converts each value with ReadSample;
 * DecodeOgg leaves the whole stream to DecodeVorbis. A failure returns null and stores a reason if
 * the caller passed an error string.
 */
#include "engine/audio/AudioCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/StbVorbis.h"

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Builds the little-endian value byte by byte, so the pointer needs no alignment and the host's
// byte order does not matter.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The top byte is made unsigned before the shift, since 128 or more shifted by 24 does not fit an
// int.
uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

int16_t FromFloat(double v) {
    // Clamping first keeps loud input from wrapping round: 1.0 and above give 32767, -1.0 and
    // below give -32767, and 0.5 gives 16384.
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

// One sample of the given layout as 16 bits; integers keep their top 16 bits.
int16_t ReadSample(const uint8_t* p, uint16_t format, int bits) {
    if (format == kFormatFloat) {
        if (bits == 32) {
            float f;
            std::memcpy(&f, p, 4);
            // Infinities and NaN become silence; a NaN would pass through the clamp and have no
            // valid integer result.
            return FromFloat(std::isfinite(f) ? f : 0.0);
        }
        double d;
        std::memcpy(&d, p, 8);
        return FromFloat(std::isfinite(d) ? d : 0.0);
    }
    switch (bits) {
        // 8-bit WAV samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        case 8: return static_cast<int16_t>((p[0] - 128) << 8);
        case 16: return static_cast<int16_t>(U16(p));
        case 24: return static_cast<int16_t>(p[1] | p[2] << 8);
        // The 32-bit case, as ParseFormat lets no other integer width through.
        default: return static_cast<int16_t>(p[2] | p[3] << 8);
    }
}

// Returns false so that a check can set the reason and leave in one statement.
bool Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return false;
}

struct WavFormat {
    uint16_t format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

bool ParseFormat(const uint8_t* p, uint32_t size, WavFormat& out, std::string* error) {
    if (size < 16) return Fail(error, "short fmt chunk");
    out.format = U16(p);
    out.channels = U16(p + 2);
    out.sampleRate = static_cast<int>(U32(p + 4));
    out.bits = U16(p + 14);
    if (out.format == kFormatExtensible) {
        if (size < 26) return Fail(error, "short extensible fmt chunk");
        out.format = U16(p + 24);  // first two bytes of the sub-format GUID
    }
    const bool integer = out.format == kFormatPcm && (out.bits == 8 || out.bits == 16 || out.bits == 24 || out.bits == 32);
    const bool floating = out.format == kFormatFloat && (out.bits == 32 || out.bits == 64);
    if (!integer && !floating) return Fail(error, "unsupported WAV sample format");
    // Zero channels would make DecodeWav divide by zero. A rate with its top bit set turns
    // negative in the cast and is refused here too.
    if (out.channels <= 0 || out.sampleRate <= 0) return Fail(error, "bad WAV channels or rate");
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> DecodeWav(std::span<const uint8_t> bytes, std::string name, std::string* error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        Fail(error, "not a WAV file");
        return nullptr;
    }
    WavFormat format;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t available = bytes.size() - at - 8;
        // Streamed writers leave the size open; a chunk never runs past the file.
        const size_t size = std::min<size_t>(U32(chunk + 4), available);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (!ParseFormat(chunk + 8, static_cast<uint32_t>(size), format, error)) return nullptr;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Only remembered here, as the format chunk may come later; if there are several data
            // chunks, the last one is used.
            data = chunk + 8;
            dataSize = size;
        }
        // Chunks are padded to an even length, so a size of 5 advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat || !data) {
        Fail(error, haveFormat ? "WAV without data" : "WAV without format");
        return nullptr;
    }
    const size_t sampleBytes = static_cast<size_t>(format.bits / 8);
    const size_t frameBytes = sampleBytes * format.channels;
    // Whole division drops an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes a
    // frame, give 2 frames and 4 samples. An empty data chunk gives a clip without samples, not a
    // failure.
    const size_t frames = dataSize / frameBytes;

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = format.channels;
    clip->sampleRate = format.sampleRate;
    clip->samples.resize(frames * format.channels);
    for (size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = ReadSample(data + i * sampleBytes, format.format, format.bits);
    return clip;
}

std::shared_ptr<AudioClip> DecodeOgg(std::span<const uint8_t> bytes, std::string name, std::string* error) {
    int channels = 0, sampleRate = 0;
    std::vector<int16_t> samples;
    if (!DecodeVorbis(bytes, channels, sampleRate, samples)) {
        Fail(error, "cannot decode OGG Vorbis");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    clip->sampleRate = sampleRate;
    clip->samples = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> DecodeAudio(std::span<const uint8_t> bytes, std::string name, std::string* error) {
    // The length is tested before the comparison, so short or empty input is not read past its
    // end.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeOgg(bytes, std::move(name), error);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return DecodeWav(bytes, std::move(name), error);
    Fail(error, "neither WAV nor OGG");
    return nullptr;
}

}  // namespace engine
