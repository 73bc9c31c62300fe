#pragma once
// Playing by shape: a shape beside every number, for a child who cannot tell two colours apart or
// cannot read numbers yet. The choice is kept in the preferences across starts.
#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

namespace ShapeMode {

inline constexpr const char* PreferenceKey = "shapeMode";
/// How many distinct shapes there are; colour ids beyond them reuse the shapes from the start.
inline constexpr int ShapeCount = 12;

bool On();
void Set(bool on);
/// The shape of a colour id ("Images/UI/shape_<name>").
std::string ShapeName(int colorId);
std::shared_ptr<engine::Sprite> ShapeSprite(int colorId);

}  // namespace ShapeMode
