/*
 * Looks up the scene's sound object by name at each static call and plays the clip chosen by key
 * on the audio source beside it, so callers need hold no reference.
 */
#include "game/flow/ButtonAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

void ButtonAudio::PlayButtonSound(std::string_view key) {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    source->Stop();
    if (key == "button1Audio") source->clip = button1Audio;
    if (key == "button2Audio") source->clip = button2Audio;
    source->Play();
}

void ButtonAudio::LoadDefaultClips() {
    button1Audio = engine::Resources::LoadAudioClip("Audio/Sounds/button1");
    button2Audio = engine::Resources::LoadAudioClip("Audio/Sounds/button2");
}

void ButtonAudio::Play(std::string_view key) {
    engine::GameObject* object = engine::GameObject::Find(ObjectName);
    // A scene without the object, or an object without the component, stays silent.
    if (auto* audio = object ? object->GetComponent<ButtonAudio>() : nullptr) audio->PlayButtonSound(key);
}
