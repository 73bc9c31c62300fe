#pragma once
// The narrator: one recorded clip per voice-over key, spoken on the audio source beside it.
// A new line always cuts the one before.
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class SpeakingZumi : public engine::Behaviour {
public:
    static constexpr const char* ObjectName = "SpeakingZumi";
    using Clip = std::shared_ptr<engine::AudioClip>;

    // Editor values, one per key, named like the key.
    Clip logIn, sureToStartNewGame, intro1, intro2, intro3, tutorial1, tutorial2, firstSuspectIdentified,
        nextSuspectIdentified, lastSuspectIdentified, sureToExitLevel, offenderSelectIntro, offenderWrong,
        offenderFound, bonusIntro, nudge1, nudge2, bonusPraise;
    Clip cloudTryAgain, takeDeviceProgress;

    /// Stops the source, puts the key's clip on it and plays; an unknown key replays the last clip.
    void PlayVO(std::string_view key);

    /// Fills every key's clip from the narration table of the assets ("Data/narration.json").
    void LoadClipsFromNarration();

    /// The narrator of the current scene, or null.
    static SpeakingZumi* Find();

private:
    Clip* ClipFor(std::string_view key);
};
