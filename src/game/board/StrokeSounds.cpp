/*
 * Plays the painting notes on a small pool of audio sources. Awake makes the sources and their
 * start numbers side by side, StepFor maps progress to a note, and Play picks a source: the first
 * idle one, or else the one with the lowest start number. Until Awake has run, a note is dropped.
 */
#include "game/board/StrokeSounds.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

void StrokeSounds::LoadDefaultClips() {
    strokes.clear();
    for (int i = 0; i < ScaleSteps; ++i)
        strokes.push_back(engine::Resources::LoadAudioClip("Audio/Sounds/stroke_" + std::to_string(i)));
    colourDone = engine::Resources::LoadAudioClip("Audio/Sounds/colour_done");
}

void StrokeSounds::Awake() {
    for (int i = 0; i < Voices; ++i) {
        engine::GameObject& voice = engine::GameObject::Create("Voice", &transform);
        voices_.emplace_back(&voice.AddComponent<engine::AudioSource>());
        startOrder_.push_back(0);
    }
}

int StrokeSounds::StepFor(int painted, int total) {
    // A colour of one square plays the top note; this also keeps the division below from dividing
    // by zero.
    if (total <= 1) return ScaleSteps - 1;
    // Of 15 squares, the 8th gives 7 * 7 / 14 = 3 in whole numbers, the 1st gives 0 and the 15th
    // gives 7.
    const int step = (std::clamp(painted, 1, total) - 1) * (ScaleSteps - 1) / (total - 1);
    return std::clamp(step, 0, ScaleSteps - 1);
}

void StrokeSounds::PlayStroke(int painted, int total) {
    if (strokes.empty()) return;
    const auto step = static_cast<size_t>(StepFor(painted, total));
    // With fewer clips than steps, the higher steps share the last clip.
    Play(strokes[std::min(step, strokes.size() - 1)]);
}

void StrokeSounds::PlayColourDone() { Play(colourDone); }

int StrokeSounds::PlayingVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const auto& voice) { return voice && voice->IsPlaying(); }));
}

void StrokeSounds::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    // Muted means silent, not quietly busy.
    if (!clip || voices_.empty() || engine::AudioSource::MasterVolume() <= 0) return;
    size_t index = 0;
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i] && !voices_[i]->IsPlaying()) {
            index = i;
            break;
        }
        if (startOrder_[i] < startOrder_[index]) index = i;
    }
    engine::AudioSource* voice = voices_[index].Get();
    if (!voice) return;
    voice->Stop();
    voice->clip = clip;
    voice->Play();
    startOrder_[index] = ++started_;
    lastClip_ = clip.get();
}
