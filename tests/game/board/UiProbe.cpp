/*
 * Tells whether an object has an image component that is enabled; without one the answer is false.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

bool ImageEnabled(const engine::GameObject& object) {
    const auto* image = object.GetComponent<engine::Image>();
    return image && image->IsEnabled();
}
