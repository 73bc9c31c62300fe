/*
 * Enters a graphic in its object's UI slot for as long as it lives, warning when the slot refuses
 * it, and combines the colours it is drawn with.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

Graphic::Graphic() {
    transform.isRect = true;
    if (!UiRegistry::Attach(gameObject, &UiSlots::graphic, static_cast<Graphic*>(this)))
        Log::Warning("Only the first graphic on " + gameObject.name + " is drawn");
}

Graphic::~Graphic() { UiRegistry::Detach(gameObject, &UiSlots::graphic, static_cast<Graphic*>(this)); }

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color * tint_;
    // Fades multiply: alpha 0.8 with a cross-fade of 0.5 in a group at 0.5 draws at 0.2.
    c.a *= crossFadeAlpha_ * groupAlpha;
    return c;
}

void Graphic::AddDrawInputs(DrawInputs& inputs) {
    inputs.Add(color.Get());
    inputs.Add(tint_.Get());
    inputs.Add(crossFadeAlpha_.Get());
}

}  // namespace engine
