#include "engine/platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/log/Log.h"

namespace engine {

namespace {

void SDLCALL Fill(void* mixer, Uint8* stream, int bytes) { static_cast<SdlMixer*>(mixer)->Mix(stream, bytes); }

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
#ifndef __EMSCRIPTEN__
    opener_ = std::thread([this] {
        Open();
        SDL_TLSCleanup();  // SDL's per-thread data (its error text) is not freed with a thread SDL did not make
    });
#endif
}

SdlAudioDevice::~SdlAudioDevice() {
    if (opener_.joinable()) opener_.join();
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure_ = SDL_GetError();
    } else {
        SDL_AudioSpec wanted{};
        wanted.freq = SdlMixer::kFrequency;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = SdlMixer::kChannels;
        wanted.samples = 1024;
        wanted.callback = Fill;
        wanted.userdata = &mixer_;
        // SDL converts when the hardware plays another format, so every voice is converted once, before it plays.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (device_) {
            SDL_PauseAudioDevice(device_, 0);
        } else {
            failure_ = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    opened_ = true;
}

void SdlAudioDevice::Report() {
    if (reported_) return;
    reported_ = true;
    // Logged from the game's thread: log sinks are not made for other threads.
    if (!device_) Log::Warning("No sound device (" + failure_ + "); the game runs silent");
}

void SdlAudioDevice::OpenHereIfNoWorker() {
#ifdef __EMSCRIPTEN__
    // The page has no threads, and making its audio context takes long: it is made on the
    // game's thread, once the first frame is on the screen.
    if (!opened_) Open();
#endif
}

void SdlAudioDevice::Poll() {
    OpenHereIfNoWorker();
    if (opened_) FinishOpening();  // the worker is done with the device: joining it takes no wait
}

bool SdlAudioDevice::FinishOpening() {
    OpenHereIfNoWorker();
    if (opener_.joinable()) opener_.join();
    Report();
    return IsOpen();
}

int SdlAudioDevice::Play(const AudioClip& clip, float volume, double offset, bool loop) {
    if (opened_ && !device_) return -1;
    return mixer_.Play(clip, volume, offset, loop);
}

}  // namespace engine
