/*
 * Fades colours over time. The Tween handle and the Runner share one State, so Kill on the handle
 * is seen by the Runner, and dropping the handle does not stop the tween. Color reads the starting
 * colour and registers the state with the world's AnimationSystem; Runner::Advance then calls the
 * setter each step and removes inactive states after its loop.
 */
#include "engine/animation/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct Tween::State {
    ColorGetter getter;
    ColorSetter setter;
    engine::Color from, to;
    double duration = 0, elapsed = 0;
    Ease ease = Ease::InOutSine;
    std::function<void()> onComplete;
    std::shared_ptr<Lifetime> target;  // null: not tied to an object
    bool active = true;

    bool TargetGone() const { return target && !target->alive; }
};

float Tween::Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    if (ease == Ease::Linear) return t;
    // Half a cosine wave: slow at both ends, with 0.25 giving about 0.146 and 0.5 giving 0.5.
    return (1 - std::cos(std::numbers::pi_v<float> * t)) / 2;
}

Tween Tween::Color(ColorGetter getter, ColorSetter setter, engine::Color to, float duration, const Object* target) {
    auto state = std::make_shared<State>();
    state->from = getter();
    state->getter = std::move(getter);
    state->setter = std::move(setter);
    state->to = to;
    // A negative duration becomes 0, which Advance treats as finished on its first step.
    state->duration = std::max(duration, 0.f);
    if (target) state->target = target->LifetimeToken();
    AnimationSystem* system = World::Current().GetSystem<AnimationSystem>();
    if (system) system->Tweens().Add(state);
    else state->active = false;
    return Tween(state);
}

Tween Tween::Color(Graphic& graphic, engine::Color to, float duration) {
    Graphic* g = &graphic;
    // The lambdas hold a bare pointer; passing g as the target makes Advance check that it is
    // alive before calling the setter.
    return Color([g] { return g->color; }, [g](engine::Color c) { g->color = c; }, to, duration, g);
}

Tween Tween::Color(SpriteRenderer& renderer, engine::Color to, float duration) {
    SpriteRenderer* r = &renderer;
    return Color([r] { return r->color; }, [r](engine::Color c) { r->color = c; }, to, duration, r);
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

void Tween::Kill() {
    if (state_) state_->active = false;
}

bool Tween::IsActive() const { return state_ && state_->active && !state_->TargetGone(); }

void Tween::Runner::Advance(double deltaTime) {
    const size_t count = tweens_.size();  // tweens started by call-backs begin next frame
    for (size_t i = 0; i < count; ++i) {
        // A copy of the pointer, because a call-back may start a tween and so move the vector's
        // storage.
        std::shared_ptr<State> s = tweens_[i];
        if (!s->active) continue;
        if (s->TargetGone()) {
            s->active = false;
            continue;
        }
        s->elapsed += deltaTime;
        const float t = s->duration > 0 ? static_cast<float>(std::min(1.0, s->elapsed / s->duration)) : 1.f;
        s->setter(engine::Color::Lerp(s->from, s->to, Evaluate(s->ease, t)));
        // Tests active again because the setter itself may have killed the tween, and then
        // completion must not run.
        if (t >= 1 && s->active) {
            s->active = false;
            if (s->onComplete) s->onComplete();
        }
    }
    std::erase_if(tweens_, [](const std::shared_ptr<State>& s) { return !s->active; });
}

void Tween::Runner::KillAll() {
    // Handles outlive the list, so the flag is what makes them report inactive.
    for (auto& s : tweens_) s->active = false;
    tweens_.clear();
}

}  // namespace engine
