/*
 * Blends vectors and colours, parses hex colours and intersects rectangles, with no state kept
 * between calls.
 */
#include "engine/math/Vector.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine {

Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) {
    t = Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Color Color::Lerp(Color a, Color b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Color::FromHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    const size_t digits = std::strlen(text + 1);
    if (digits != 6 && digits != 8) return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text + 1, &end, 16);
    if (*end != '\0') return false;
    // Six digits get an opaque alpha: #FF8000 becomes FF8000FF, then 1, 128/255, 0 and 1. The
    // failing paths above leave out untouched.
    const unsigned long rgba = digits == 6 ? (value << 8) | 0xFF : value;
    out = {((rgba >> 24) & 0xFF) / 255.f, ((rgba >> 16) & 0xFF) / 255.f, ((rgba >> 8) & 0xFF) / 255.f,
           (rgba & 0xFF) / 255.f};
    return true;
}

Rect Rect::Intersect(const Rect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
    // Rectangles that lie apart get a size of 0, not a negative one: x spans 0..2 and 5..8 give 2
    // − 5 = −3, raised to 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace engine
