/*
 * Keeps a yes/no choice in the preferences as "1" or "0", and turns a colour id into the sprite of
 * its shape. The id is folded into the table of names, and the name completes the resource path.
 */
#include "game/board/ShapeMode.h"

#include <array>

#include "engine/resources/Resources.h"
#include "engine/services/Services.h"

namespace ShapeMode {

bool On() { return engine::Services::Prefs().GetOr(PreferenceKey, "0") == "1"; }

void Set(bool on) {
    engine::Preferences& prefs = engine::Services::Prefs();
    prefs.Set(PreferenceKey, on ? "1" : "0");
    prefs.Save();
}

std::string ShapeName(int colorId) {
    static constexpr std::array<const char*, ShapeCount> names{"circle", "square", "triangle", "star",
                                                               "heart",  "diamond", "moon",   "cross",
                                                               "drop",   "hexagon", "clover", "ring"};
    // The second remainder brings negative ids into range: -1 stays -1, then becomes 11, "ring";
    // 12 gives 0, "circle" again.
    const int index = ((colorId % ShapeCount) + ShapeCount) % ShapeCount;
    return std::string("shape_") + names[static_cast<size_t>(index)];
}

std::shared_ptr<engine::Sprite> ShapeSprite(int colorId) {
    return engine::Resources::LoadSprite("Images/UI/" + ShapeName(colorId), 128);
}

}  // namespace ShapeMode
