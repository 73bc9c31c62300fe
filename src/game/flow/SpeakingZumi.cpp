/*
 * Plays the narrator's recorded lines by key. ClipFor maps a key to a clip field, and both loading
 * and playing go through it, so one table decides which keys exist. LoadClipsFromNarration fills
 * the fields, and PlayVO puts the chosen one on the audio source of the same object.
 */
#include "game/flow/SpeakingZumi.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/services/Json.h"

// The pointer leads into this object, so the loader can write through it as PlayVO reads through
// it. A new voice line needs a table row as well as a field, or its key is never found.
SpeakingZumi::Clip* SpeakingZumi::ClipFor(std::string_view key) {
    struct Entry {
        std::string_view key;
        // A pointer to member names a field without an instance, which lets the table be static
        // and constexpr.
        Clip SpeakingZumi::*field;
    };
    static constexpr Entry table[] = {
        {"logIn", &SpeakingZumi::logIn},
        {"sureToStartNewGame", &SpeakingZumi::sureToStartNewGame},
        {"intro1", &SpeakingZumi::intro1},
        {"intro2", &SpeakingZumi::intro2},
        {"intro3", &SpeakingZumi::intro3},
        {"tutorial1", &SpeakingZumi::tutorial1},
        {"tutorial2", &SpeakingZumi::tutorial2},
        {"firstSuspectIdentified", &SpeakingZumi::firstSuspectIdentified},
        {"nextSuspectIdentified", &SpeakingZumi::nextSuspectIdentified},
        {"lastSuspectIdentified", &SpeakingZumi::lastSuspectIdentified},
        {"sureToExitLevel", &SpeakingZumi::sureToExitLevel},
        {"offenderSelectIntro", &SpeakingZumi::offenderSelectIntro},
        {"offenderWrong", &SpeakingZumi::offenderWrong},
        {"offenderFound", &SpeakingZumi::offenderFound},
        {"bonusIntro", &SpeakingZumi::bonusIntro},
        {"nudge1", &SpeakingZumi::nudge1},
        {"nudge2", &SpeakingZumi::nudge2},
        {"bonusPraise", &SpeakingZumi::bonusPraise},
        {"cloudTryAgain", &SpeakingZumi::cloudTryAgain},
        {"takeDeviceProgress", &SpeakingZumi::takeDeviceProgress},
    };
    for (const Entry& entry : table)
        if (entry.key == key) return &(this->*entry.field);
    return nullptr;
}

void SpeakingZumi::PlayVO(std::string_view key) {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    source->Stop();
    if (Clip* clip = ClipFor(key)) source->clip = *clip;
    source->Play();
}

void SpeakingZumi::LoadClipsFromNarration() {
    auto asset = engine::Resources::LoadText("Data/narration");
    // A missing asset and unparsable text both end as an empty optional, so one test below covers
    // them.
    std::optional<engine::Json::Value> table =
        asset ? engine::Json::Parse(asset->text, engine::Json::AssetLimits).value : std::nullopt;
    if (!table || !table->is_object()) {
        engine::Log::Error("The narration table Data/narration.json is missing or broken");
        return;
    }
    for (const auto& [key, line] : table->items()) {
        Clip* field = ClipFor(key);
        auto clipName = line.find("clip");
        // A bad entry is skipped and leaves its field as it was, so the rest of the table still
        // loads.
        if (!field || clipName == line.end() || !clipName->is_string()) continue;
        *field = engine::Resources::LoadAudioClip("Audio/Narration/" + clipName->get<std::string>());
    }
}

SpeakingZumi* SpeakingZumi::Find() {
    engine::GameObject* object = engine::GameObject::Find(ObjectName);
    return object ? object->GetComponent<SpeakingZumi>() : nullptr;
}
