/*
 * Throws confetti and plays a cheer. Burst creates the pieces as child images with random tint,
 * speed and spin; Update then moves them under gravity and destroys them all together once their
 * shared age reaches Seconds.
 */
#include "game/board/Celebration.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace {
constexpr float Gravity = -1600;  // canvas units per second squared
constexpr engine::Vec2 PieceSize{32, 16};
}  // namespace

void Celebration::Burst(const std::vector<engine::Color>& colours) {
    if (auto* source = GetComponent<engine::AudioSource>()) {
        source->clip = cheer;
        source->Play();
    }
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < Pieces; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Confetti", &transform);
        object.transform.isRect = true;
        object.transform.sizeDelta = PieceSize;
        // Positions count from the middle of the parent's lower edge, so the cannons stand 520
        // units to either side.
        object.transform.anchorMin = object.transform.anchorMax = {0.5f, 0};
        // From two cannons at the bottom corners of the board, up and inwards.
        const bool left = i % 2 == 0;
        object.transform.localPosition = {left ? -520.f : 520.f, 0, 0};
        object.transform.localRotation = unit(random_) * 360;
        auto& image = object.AddComponent<engine::Image>();
        image.sprite = confetti;
        image.raycastTarget = false;
        if (!colours.empty()) {
            // Without colours the image keeps its default; with them, alpha is forced to 1 so that
            // a see-through colour still shows.
            engine::Color tint = colours[static_cast<size_t>(random_() % colours.size())];
            tint.a = 1;
            image.color = tint;
        }
        // Upward speeds of 900 to 1600 against this gravity carry a piece roughly 250 to 800 units
        // high.
        const float speed = 900 + 700 * unit(random_);
        const float sideways = (left ? 1.f : -1.f) * (80 + 420 * unit(random_));
        // Spin lies between -600 and 600 degrees per second, so pieces turn both ways.
        pieces_.push_back({&object, {sideways, speed}, (unit(random_) - 0.5f) * 1200});
    }
    // The age belongs to all pieces, so a burst during an earlier one also prolongs the older
    // pieces' life.
    age_ = 0;
}

void Celebration::Update() {
    if (pieces_.empty()) return;
    const float dt = static_cast<float>(engine::Time::deltaTime());
    age_ += dt;
    if (age_ >= Seconds) {
        for (Piece& piece : pieces_)
            if (piece.object) engine::GameObject::Destroy(piece.object.Get());
        pieces_.clear();
        return;
    }
    for (Piece& piece : pieces_) {
        // A piece's object may be destroyed from elsewhere; the reference then tests false and the
        // piece is passed over.
        if (!piece.object) continue;
        engine::Transform& t = piece.object->transform;
        piece.velocity.y += Gravity * dt;
        engine::Vec3& at = t.localPosition.Edit();
        at.x += piece.velocity.x * dt;
        at.y += piece.velocity.y * dt;
        t.localRotation += piece.spin * dt;
    }
}
