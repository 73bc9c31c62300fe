/*
 * Sizes a rectangle from its parent's size and an aspect ratio, leaving it unchanged when either
 * is not positive.
 */
#include "engine/ui/AspectFitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace engine {

float AspectFitter::ResolvedAspect() const {
    if (aspectRatio > 0) return aspectRatio;
    const auto* image = GetComponent<Image>();
    if (!image || !image->sprite) return 0;
    const Rect r = image->sprite->rect;
    return r.height > 0 ? r.width / r.height : 0;
}

void AspectFitter::FitSelf(Vec2 parentSize) {
    const float aspect = ResolvedAspect();
    if (aspect <= 0 || parentSize.x <= 0 || parentSize.y <= 0) return;
    const float byWidth = parentSize.x / aspect;  // height when the width is matched
    // For a 200 by 100 parent and aspect 1, matching the width gives height 200: Cover accepts it
    // and overflows, while Fit matches the height and becomes 100 by 100.
    const bool matchWidth = mode == Mode::Cover ? byWidth >= parentSize.y : byWidth <= parentSize.y;
    transform.anchorMin = transform.anchorMax = {0.5f, 0.5f};
    transform.sizeDelta = matchWidth ? Vec2{parentSize.x, byWidth} : Vec2{parentSize.y * aspect, parentSize.y};
}

}  // namespace engine
