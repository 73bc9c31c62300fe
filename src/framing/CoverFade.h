#pragma once
// What both fade covers share: a cover of one colour that fades in (hiding the scene) or out
// (revealing it) with a sine ease, one fade at a time, and a call-back when it ends.
#include <functional>

#include "engine/animation/Tween.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace Orvane::Transition {

class CoverFade : public engine::Behaviour {
public:
    enum class Type { In = 0, Out = 1 };
    using Callback = std::function<void()>;

    static constexpr const char* version = "2.0";

    /// Seconds when none or a negative one is given.
    float durationDefault = 1;
    engine::Color defaultColor = engine::Color::Black();

    // Arguments left out take their defaults; only the red, green and blue of a colour are used.
    void Fade(Type type);
    void Fade(Type type, float duration);
    void Fade(Type type, engine::Color color);
    void Fade(Type type, float duration, engine::Color color);
    void Fade(Type type, Callback OnComplete);
    void Fade(Type type, float duration, Callback OnComplete);
    void Fade(Type type, engine::Color color, Callback OnComplete);
    void Fade(Type type, float duration, engine::Color color, Callback OnComplete);

    engine::Color ColorIn() const { return colorIn; }
    engine::Color ColorOut() const { return colorOut; }

protected:
    /// Finds the cover and derives the two colours; the cover's state is left as the scene set it.
    void WakeCover();

    virtual bool FindCover() = 0;
    virtual void FitCover() {}
    virtual void SetCoverColor(engine::Color color) = 0;
    virtual void SetCoverEnabled(bool enabled) = 0;
    virtual engine::Tween TweenCoverColor(engine::Color to, float duration) = 0;

    engine::Tween tweenFade;
    engine::Color colorIn = engine::Color::Black();
    engine::Color colorOut = engine::Color::Clear();

private:
    void SetColors(engine::Color color);
};

}  // namespace Orvane::Transition
