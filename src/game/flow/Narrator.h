#pragma once
// The narrator as the screens use it: a line by key, its source, and silencing a prompt.
#include <string_view>

#include "engine/audio/AudioSource.h"

namespace Narrator {

/// Plays the line on the scene's "SpeakingZumi"; nothing when the scene has no narrator.
void Say(std::string_view key);
/// The narrator's audio source, or null.
engine::AudioSource* Source();
/// Seconds of the clip now on the narrator's source; 0 without a narrator or a clip, so a
/// missing line never holds a sequence up.
double CurrentClipLength();
/// Cuts the narrator off at once when the clip it is playing has this name; other lines go on.
void SilencePrompt(std::string_view clipName);
/// Cuts off whatever line the narrator is saying (a skipped wait).
void Silence();

}  // namespace Narrator
