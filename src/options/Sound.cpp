#include "options/Sound.h"

#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Orvane::Options {

void Sound::Restore() {
    std::optional<std::string> kept = engine::Services::Prefs().Get(VolumeKey);
    if (!kept) return;
    char* end = nullptr;
    const float volume = std::strtof(kept->c_str(), &end);
    if (kept->empty() || end != kept->c_str() + kept->size() || !(volume >= 0 && volume <= 1)) {
        engine::Log::Warning("The kept sound volume is not a number from 0 to 1; sound stays as it is");
        return;
    }
    engine::AudioSource::SetMasterVolume(volume);
}

void Sound::OnEnable() { Show(engine::AudioSource::MasterVolume() > 0); }

void Sound::Switch(bool on) {
    const float volume = on ? 1.f : 0.f;
    engine::AudioSource::SetMasterVolume(volume);
    engine::Preferences& prefs = engine::Services::Prefs();
    prefs.Set(VolumeKey, on ? "1" : "0");
    if (engine::FileResult saved = prefs.Save(); !saved) engine::Log::Error("Cannot keep the sound setting: " + saved.error);
    Show(on);
}

void Sound::Show(bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
    if (label) label->text = on ? onText : offText;
    if (icon) icon->sprite = on ? onIcon : offIcon;
}

}  // namespace Orvane::Options
