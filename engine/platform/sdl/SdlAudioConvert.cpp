#include "engine/platform/sdl/SdlAudioConvert.h"

#include <SDL.h>

#include <memory>
#include <span>

#include "engine/log/Log.h"

namespace engine {

namespace {
// Frames put into the converter at a time.
constexpr size_t kPieceFrames = 16384;
// Silence after the clip pushes the resampler's last frames out; more than its filter holds.
constexpr size_t kTailFrames = 4096;
}  // namespace

std::vector<uint8_t> ConvertClip(const AudioClip& clip, size_t skip, bool loop, const SdlAudioFormat& to) {
    const size_t channels = static_cast<size_t>(clip.channels);
    const size_t frames = channels > 0 ? clip.samples.size() / channels : 0;
    if (skip >= frames || to.channels <= 0 || to.frequency <= 0) return {};
    std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> stream(
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, to.format,
                           static_cast<Uint8>(to.channels), to.frequency),
        SDL_FreeAudioStream);
    const auto fail = [&clip]() -> std::vector<uint8_t> {
        Log::Warning("Cannot convert audio clip " + clip.name + ": " + SDL_GetError());
        return {};
    };
    if (!stream) return fail();
    const size_t played = loop ? frames : frames - skip;
    const size_t frameBytes = static_cast<size_t>(to.channels) * SDL_AUDIO_BITSIZE(to.format) / 8;
    // As long as converting the whole clip at once makes it (a loop keeps its length exactly).
    const size_t length = played * static_cast<uint64_t>(to.frequency) / static_cast<uint64_t>(clip.sampleRate) * frameBytes;
    std::vector<uint8_t> out;
    out.reserve(length + (kTailFrames * static_cast<uint64_t>(to.frequency) / clip.sampleRate + kPieceFrames) * frameBytes);
    auto take = [&] {
        const int available = SDL_AudioStreamAvailable(stream.get());
        if (available <= 0) return true;
        const size_t at = out.size();
        out.resize(at + static_cast<size_t>(available));
        const int got = SDL_AudioStreamGet(stream.get(), out.data() + at, available);
        out.resize(at + static_cast<size_t>(std::max(got, 0)));
        return got >= 0;
    };
    // From the offset to the end, then (a loop) from the start up to the offset.
    const std::span<const int16_t> samples(clip.samples);
    const std::vector<int16_t> silence(kTailFrames * channels, 0);
    std::span<const int16_t> parts[3] = {samples.subspan(skip * channels), samples.first(loop ? skip * channels : 0), silence};
    for (std::span<const int16_t> part : parts) {
        for (size_t at = 0; at < part.size(); at += kPieceFrames * channels) {
            const std::span<const int16_t> piece = part.subspan(at, std::min(kPieceFrames * channels, part.size() - at));
            if (SDL_AudioStreamPut(stream.get(), piece.data(), static_cast<int>(piece.size_bytes())) != 0 || !take())
                return fail();
        }
    }
    if (SDL_AudioStreamFlush(stream.get()) != 0 || !take()) return fail();
    out.resize(length);
    return out;
}

}  // namespace engine
