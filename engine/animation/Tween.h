#pragma once
// A small colour tween: from the current colour to a target over a duration in scaled seconds,
// with sine ease-in-out by default, a completion call-back, and Kill to stop it without
// completing. A tween tied to an object ends silently once that object is destroyed.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

class Graphic;
class SpriteRenderer;

enum class Ease { Linear, InOutSine };

class Tween {
public:
    using ColorGetter = std::function<engine::Color()>;
    using ColorSetter = std::function<void(engine::Color)>;

    /// Starts from getter() now; target, when given, ends the tween silently once destroyed.
    static Tween Color(ColorGetter getter, ColorSetter setter, engine::Color to, float duration,
                       const Object* target = nullptr);
    static Tween Color(Graphic& graphic, engine::Color to, float duration);
    static Tween Color(SpriteRenderer& renderer, engine::Color to, float duration);

    /// Progress at a fraction t of the duration (0…1).
    static float Evaluate(Ease ease, float t);

    Tween() = default;
    /// Runs once when the tween reaches its end.
    Tween& OnComplete(std::function<void()> callback);
    Tween& SetEase(Ease ease);
    /// Stops where it is; the completion call-back does not run.
    void Kill();
    /// Still running: not completed, killed, or ended with its target.
    bool IsActive() const;

    struct State;

    /// Moves every running tween on by scaled seconds (frame step 7).
    class Runner {
    public:
        void Advance(double deltaTime);
        void Add(std::shared_ptr<State> state) { tweens_.push_back(std::move(state)); }
        void KillAll();
        size_t Count() const { return tweens_.size(); }

    private:
        std::vector<std::shared_ptr<State>> tweens_;
    };

private:
    explicit Tween(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace engine
