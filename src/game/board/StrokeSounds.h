#pragma once
// The sound of painting: a short soft note for every brush stroke or bucket wave, climbing a
// pentatonic scale as its colour nears completion, and a flourish when a colour is done. A few
// voices at most: a new note takes a free voice or cuts the oldest, so quick taps never pile up.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class StrokeSounds : public engine::Behaviour {
public:
    static constexpr int Voices = 3;
    static constexpr int ScaleSteps = 8;

    // Editor values: the scale's notes from the lowest, and the flourish.
    std::vector<std::shared_ptr<engine::AudioClip>> strokes;
    std::shared_ptr<engine::AudioClip> colourDone;

    /// stroke_0 … stroke_7 and colour_done from "Audio/Sounds/".
    void LoadDefaultClips();
    void Awake() override;

    /// The scale step of the `painted`-th square (from 1) of a colour of `total` squares: the first
    /// square plays the lowest note, the last the highest.
    static int StepFor(int painted, int total);
    void PlayStroke(int painted, int total);
    void PlayColourDone();

    int PlayingVoices() const;
    /// The clip the latest note started, or null.
    const engine::AudioClip* LastClip() const { return lastClip_; }

private:
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    std::vector<engine::Ref<engine::AudioSource>> voices_;
    std::vector<uint64_t> startOrder_;
    uint64_t started_ = 0;
    const engine::AudioClip* lastClip_ = nullptr;
};
