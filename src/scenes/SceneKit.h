#pragma once
// What every scene builder uses: the main camera, a screen canvas with its scaler, the event
// system, the transition canvas the fade-and-load step covers the screen with, the shared sound
// objects found by name, and the game's styled pictures, labels, panels and buttons.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/resources/Texture.h"
#include "engine/ui/OrientedPlacement.h"

namespace engine {
class Button;
class FlowGroup;
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace SceneKit {

/// Reference resolution of every screen canvas: its shorter side is the screen's shorter side.
inline constexpr engine::Vec2 ReferenceResolution{1920, 1080};
/// The smallest side of a main answer (a level, a suspect, yes and no), in canvas units; a canvas
/// unit is never shorter on the real screen than keeps it 20 mm, however small the screen.
inline constexpr float MainAnswerSize = 190;
inline constexpr float MinMillimetresPerUnit = 20.1f / MainAnswerSize;

// The palette of the UI art.
inline constexpr engine::Color Ink{0x4A / 255.f, 0x3B / 255.f, 0x52 / 255.f, 1};
inline constexpr engine::Color Cream{1, 0xF8 / 255.f, 0xEC / 255.f, 1};
inline constexpr engine::Color Primary{1, 0xC2 / 255.f, 0x47 / 255.f, 1};
inline constexpr engine::Color Secondary{0x6E / 255.f, 0xC1 / 255.f, 0xE4 / 255.f, 1};
inline constexpr engine::Color Done{0x7B / 255.f, 0xCB / 255.f, 0x5A / 255.f, 1};

/// An on-screen text of "Data/texts.json" by id; empty (and a warning) when it is missing.
std::string TextById(std::string_view id);
/// The asset path of interface art by its name ("Images/UI/" + name).
std::string UiImagePath(std::string_view name);
/// That art as a sprite, with its nine-slice borders when the art has them.
std::shared_ptr<engine::Sprite> UiSprite(std::string_view name);

/// "Main Camera", tagged as the main camera, orthographic over the reference screen.
engine::GameObject& AddMainCamera(engine::Color background);
/// "EventSystem": the scene's UI input.
engine::GameObject& AddEventSystem();
/// A screen-space canvas scaled to the screen's shorter side; with a raycaster when it takes the pointer.
engine::GameObject& AddScreenCanvas(const std::string& name, int sortingOrder = 0, bool takesPointer = true);
/// "Canvas_Transition": a cover over every other canvas. Its animation player uncovers the screen
/// when the scene starts and plays "FadingInCanvas" to cover it before a load.
engine::GameObject& AddTransitionCanvas();
/// "ButtonAudio" with its audio source (the ButtonAudio component is added by the caller).
engine::GameObject& AddButtonAudio();
/// "SpeakingZumi" with the narrator's audio source (the SpeakingZumi component is added by the caller).
engine::GameObject& AddSpeakingZumi();
/// The camera, the event system, the transition canvas, and the two sound objects with their
/// components and clips; returns the camera's object.
engine::GameObject& AddSceneBasics(engine::Color background);

/// The smallest side of anything a child taps: about 20 mm on a 10-inch tablet at 1920 × 1080.
inline constexpr float TouchSize = 180;

/// A UI rectangle: its pivot sits at `position` from the anchor point in the parent's rectangle.
engine::GameObject& UiObject(const std::string& name, engine::Transform* parent, engine::Vec2 size,
                             engine::Vec2 position = {}, engine::Vec2 anchor = {0.5f, 0.5f});
/// A UI rectangle filling its parent.
engine::GameObject& FullRect(const std::string& name, engine::Transform* parent);
engine::Image& AddImage(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite,
                        engine::Color color = engine::Color::White());
/// A centred label in the game's bold font (or its regular one).
engine::Text& AddText(engine::GameObject& object, const std::string& text, float fontSize,
                      engine::Color color = Ink, bool bold = true);

/// A full-screen picture of "Images/UI/" + name that takes no pointer.
engine::GameObject& Background(engine::Transform* parent, std::string_view name);
/// A cream dialog panel.
engine::GameObject& Panel(const std::string& name, engine::Transform* parent, engine::Vec2 size,
                          engine::Vec2 position = {});
/// A title ribbon with its text.
engine::GameObject& Header(const std::string& name, engine::Transform* parent, const std::string& text,
                           engine::Vec2 size, engine::Vec2 position, engine::Vec2 anchor = {0.5f, 0.5f});
/// A label of its own rectangle.
engine::GameObject& Label(const std::string& name, engine::Transform* parent, const std::string& text,
                          float fontSize, engine::Vec2 size, engine::Vec2 position = {}, engine::Color color = Ink,
                          engine::Vec2 anchor = {0.5f, 0.5f});
/// A wide button with a text: primary (yellow) or secondary (blue).
engine::Button& TextButton(const std::string& name, engine::Transform* parent, const std::string& text,
                           engine::Vec2 size, engine::Vec2 position, bool primary = true);
/// A round button with one of the UI icons, `TouchSize` across.
engine::Button& IconButton(const std::string& name, engine::Transform* parent, std::string_view icon,
                           engine::Vec2 position, engine::Vec2 anchor = {0.5f, 0.5f});
/// A row with a check box and its label, the whole row taking the click; starts off.
engine::Toggle& CheckRow(const std::string& name, engine::Transform* parent, const std::string& text,
                         engine::Vec2 size, engine::Vec2 position, float boxSize, float fontSize);
/// A small dark rounded badge behind a count; it takes no pointer.
engine::GameObject& Badge(const std::string& name, engine::Transform* parent, engine::Vec2 size,
                          engine::Vec2 position);
/// The round home button in the upper left corner, wired to go home.
engine::GameObject& AddHomeButton(engine::Transform* canvas);

// Layout by the screen's shape. The corner buttons (home, options, back) keep the upper corners
// of every screen; beside a landscape title, above everything on a portrait screen.

/// How far the corner buttons reach in from the sides and down from the top.
inline constexpr float CornerRoom = 240;
inline constexpr float CornerRowBottom = 30 + 168 * TouchSize / 160 + 20;

struct Margins {
    float left, top, right, bottom;
};

/// A rectangle filling its parent less margins: one set where the parent is wider than tall (or
/// square), another where it is taller than wide.
engine::GameObject& ContentArea(const std::string& name, engine::Transform* parent, Margins landscape, Margins portrait);
/// Main answers of one size flowing in `area`; where they cannot all be shown a main answer's
/// size, they run on below and the area scrolls.
engine::FlowGroup& AnswerFlow(const std::string& name, engine::GameObject& area, engine::Vec2 cell, engine::Vec2 spacing,
                              engine::Vec2 minSpacing, float answerSide);
/// A child filling `area` that scales `design` down (never up) to fit it, centred; returns the
/// object to build the design's content under, sized `design` (a placement on it may resize it).
engine::GameObject& FitInto(const std::string& name, engine::GameObject& area, engine::Vec2 design);
/// A title ribbon at the top: between the corner buttons `fromTop` down where the screen is wider
/// than tall, below them where it is taller; smaller where the room is narrow.
engine::GameObject& TopTitle(const std::string& name, engine::Transform* canvas, const std::string& text,
                             engine::Vec2 size, float fromTop);
/// Keeps the object where it is on a screen wider than tall; on a taller one it moves to
/// `position` at `size`, with the same anchors and pivot.
void PortraitPlacement(engine::GameObject& object, engine::Vec2 position, engine::Vec2 size);
/// Keeps the object where it is on a screen wider than tall; on a taller one it takes `portrait`.
void PortraitPlacement(engine::GameObject& object, const engine::OrientedPlacement::Placement& portrait);
/// Lets the object keep its margins to the parent's sides instead of its width, for a parent
/// `parentWidth` wide in the design that is narrower on some screens.
void StretchAcross(engine::GameObject& object, float parentWidth);
/// Where a portrait screen's content starts below a top title of the given height.
inline constexpr float BelowTopTitle(float titleHeight) { return CornerRowBottom + titleHeight + 20; }

}  // namespace SceneKit
