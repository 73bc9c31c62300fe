/*
 * Applies the player's sound choices and shows them on the panel. The master volume lives in the
 * engine's audio source, the music share in a variable of this file that the game reads through
 * MusicVolume(). Restore() loads both from the preferences, and each switch then sets its volume,
 * keeps it and redraws itself.
 */
#include "options/Sound.h"

#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Orvane::Options {

namespace {

float musicVolume = 1;

/// A kept volume from 0 to 1, or nothing (with a warning when it is there but not such a number).
std::optional<float> KeptVolume(const char* key) {
    std::optional<std::string> kept = engine::Services::Prefs().Get(key);
    if (!kept) return std::nullopt;
    char* end = nullptr;
    const float volume = std::strtof(kept->c_str(), &end);
    // The empty check is needed because strtof reads nothing from "" and leaves `end` at the
    // string's end, which would pass as 0. "0.5x" fails because parsing stops at the x, and the
    // negated range also turns away NaN.
    if (kept->empty() || end != kept->c_str() + kept->size() || !(volume >= 0 && volume <= 1)) {
        engine::Log::Warning(std::string("The kept ") + key + " is not a number from 0 to 1; it is left as it is");
        return std::nullopt;
    }
    return volume;
}

void Keep(const char* key, bool on) {
    engine::Preferences& prefs = engine::Services::Prefs();
    prefs.Set(key, on ? "1" : "0");
    if (engine::FileResult saved = prefs.Save(); !saved) engine::Log::Error("Cannot keep the sound setting: " + saved.error);
}

}  // namespace

float Sound::MusicVolume() { return musicVolume; }

void Sound::Restore() {
    if (std::optional<float> volume = KeptVolume(VolumeKey)) engine::AudioSource::SetMasterVolume(*volume);
    if (std::optional<float> volume = KeptVolume(MusicKey)) musicVolume = *volume;
}

void Sound::OnEnable() {
    // A restored volume of 0.4 shows as on; switching off and on again makes it 1.
    sound.Show(engine::AudioSource::MasterVolume() > 0);
    music.Show(musicVolume > 0);
}

void Sound::SwitchSound(bool on) {
    engine::AudioSource::SetMasterVolume(on ? 1.f : 0.f);
    Keep(VolumeKey, on);
    sound.Show(on);
}

void Sound::SwitchMusic(bool on) {
    musicVolume = on ? 1.f : 0.f;
    Keep(MusicKey, on);
    music.Show(on);
}

void Sound::Switch::Show(bool on) {
    // Set without notifying, so that showing a state does not raise the toggle's change event.
    if (toggle) toggle->SetIsOnWithoutNotify(on);
    if (label) label->text = on ? onText : offText;
    if (icon) icon->sprite = on ? onIcon : offIcon;
}

}  // namespace Orvane::Options
