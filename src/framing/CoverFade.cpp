/*
 * Runs one cover fade at a time. The short Fade overloads all end in the full one, which finds and
 * fits the cover, gives it the starting colour, enables it and starts the tween. The derived class
 * supplies the cover itself through the virtual calls.
 */
#include "framing/CoverFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"

namespace Orvane::Transition {

// A duration of -1 stands for durationDefault, which the full overload puts in.
void CoverFade::Fade(Type type) { Fade(type, -1, defaultColor, nullptr); }
void CoverFade::Fade(Type type, float duration) { Fade(type, duration, defaultColor, nullptr); }
void CoverFade::Fade(Type type, engine::Color color) { Fade(type, -1, color, nullptr); }
void CoverFade::Fade(Type type, float duration, engine::Color color) { Fade(type, duration, color, nullptr); }
void CoverFade::Fade(Type type, Callback OnComplete) { Fade(type, -1, defaultColor, std::move(OnComplete)); }
void CoverFade::Fade(Type type, float duration, Callback OnComplete) {
    Fade(type, duration, defaultColor, std::move(OnComplete));
}
void CoverFade::Fade(Type type, engine::Color color, Callback OnComplete) { Fade(type, -1, color, std::move(OnComplete)); }

void CoverFade::Fade(Type type, float duration, engine::Color color, Callback OnComplete) {
    if (!FindCover()) {
        engine::Log::Error("Fade \"" + gameObject.name + "\" has no cover to fade");
        if (OnComplete) OnComplete();  // whoever waits on the fade still goes on
        return;
    }
    if (duration < 0) duration = durationDefault;
    FitCover();
    SetColors(color);
    // In runs from clear to opaque, Out the other way. The start colour is set before the cover is
    // enabled, so it does not appear in its old colour.
    SetCoverColor(type == Type::In ? colorOut : colorIn);
    SetCoverEnabled(true);
    tweenFade.Kill();  // the replaced fade's call-back is lost
    // The end handler reaches the cover through this Ref and checks it; if it comes back null, the
    // cover is skipped but OnComplete still runs.
    engine::Ref<CoverFade> self(this);
    tweenFade = TweenCoverColor(type == Type::In ? colorIn : colorOut, duration)
                    .SetEase(engine::Ease::InOutSine)
                    .OnComplete([self, type, done = std::move(OnComplete)] {
                        CoverFade* fade = self.Get();
                        // After In the cover stays enabled, since it has to go on hiding the
                        // scene.
                        if (fade && type == Type::Out) fade->SetCoverEnabled(false);
                        if (done) done();
                    });
}

// FindCover's result is not checked here, so FitCover also runs without a cover and an override
// has to cope with that.
void CoverFade::WakeCover() {
    FindCover();
    FitCover();
    SetColors(defaultColor);
}

void CoverFade::SetColors(engine::Color color) {
    colorOut = {color.r, color.g, color.b, 0};
    colorIn = {color.r, color.g, color.b, 1};
}

}  // namespace Orvane::Transition
