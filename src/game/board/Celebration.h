#pragma once
// The moment the last square is painted: a short burst of confetti in the level's colours and a
// cheerful sound, while the camera glides to the whole board, so the reveal is not held up.
#include <memory>
#include <random>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/resources/Texture.h"

class Celebration : public engine::Behaviour {
public:
    static constexpr int Pieces = 70;
    static constexpr float Seconds = 1.8f;

    // Editor values: a sound on this object's audio source and the confetti strip.
    std::shared_ptr<engine::AudioClip> cheer;
    std::shared_ptr<engine::Sprite> confetti;

    void Burst(const std::vector<engine::Color>& colours);
    void Update() override;
    int PiecesFlying() const { return static_cast<int>(pieces_.size()); }

private:
    struct Piece {
        engine::Ref<engine::GameObject> object;
        engine::Vec2 velocity;
        float spin;
    };
    std::vector<Piece> pieces_;
    float age_ = 0;
    std::mt19937 random_{20240517u};  // the same burst every time
};
