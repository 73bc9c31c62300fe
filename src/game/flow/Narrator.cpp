/*
 * Gives screens access to the narrator without holding a pointer to it: Source looks the object up
 * by name on each call, and the length and silencing functions build on it, treating a missing
 * narrator as nothing to do.
 */
#include "game/flow/Narrator.h"

#include "engine/core/GameObject.h"
#include "game/flow/SpeakingZumi.h"

namespace Narrator {

void Say(std::string_view key) {
    if (SpeakingZumi* zumi = SpeakingZumi::Find()) zumi->PlayVO(key);
}

engine::AudioSource* Source() {
    engine::GameObject* object = engine::GameObject::Find(SpeakingZumi::ObjectName);
    return object ? object->GetComponent<engine::AudioSource>() : nullptr;
}

double CurrentClipLength() {
    engine::AudioSource* source = Source();
    return source && source->clip ? source->clip->Length() : 0.0;
}

void SilencePrompt(std::string_view clipName) {
    engine::AudioSource* source = Source();
    if (!source || !source->clip || source->clip->name != clipName) return;
    Silence();
}

void Silence() {
    engine::AudioSource* source = Source();
    if (!source || !source->IsPlaying()) return;
    source->SetVolume(0);
    source->Stop();
    // Full volume is restored so the next line on this source can be heard.
    source->SetVolume(1);
}

}  // namespace Narrator
