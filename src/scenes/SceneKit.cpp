/*
 * Builds the common furniture of a scene: camera, input, transition cover, sound objects, and the
 * game's styled UI pieces. Nearly everything visible goes through the same short path: UiObject or
 * FullRect makes the rectangle, UiSprite finds the art and its borders, and AddImage or AddText
 * puts it on. The larger pieces, such as buttons, titles and check rows, are assembled from those
 * and return the object or component the caller goes on to configure. The layout helpers at the
 * end attach placements for landscape and portrait, so they depend on the rectangle being set up
 * before they read it.
 */
#include "scenes/SceneKit.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/services/Json.h"
#include "engine/ui/AspectFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "game/flow/EscapeKey.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FlowGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientedPlacement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/flow/ButtonAudio.h"
#include "game/flow/HomeButton.h"
#include "game/flow/SceneFlow.h"
#include "game/flow/SpeakingZumi.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace SceneKit {

namespace {

constexpr const char* BoldFont = "Fonts/Quicksand-Bold";
constexpr float CoverSeconds = 0.3f;    // within the flow's wait before the load
constexpr float UncoverSeconds = 0.4f;

// Order matters: the table below fills these by position, as left, top, right, bottom.
struct Borders {
    float left, top, right, bottom;
};

// Nine-slice borders of the UI art, in pixels of the picture.
const std::map<std::string, Borders, std::less<>>& SlicedArt() {
    // Built once and shared by later calls, so an iterator from one call may be compared with
    // end() from another. The transparent std::less<> lets find take a string_view without
    // building a string. Art that is not listed here keeps whatever borders its loaded sprite has.
    static const std::map<std::string, Borders, std::less<>> art = {
        {"button_normal", {48, 54, 48, 54}},
        {"button_pressed", {48, 54, 48, 54}},
        {"button_secondary_normal", {48, 54, 48, 54}},
        {"button_secondary_pressed", {48, 54, 48, 54}},
        {"dialog_panel", {64, 64, 64, 72}},
        {"header_panel", {48, 48, 48, 56}},
        {"palette_selection", {52, 52, 52, 52}},
        {"palette_swatch", {36, 36, 36, 36}},
    };
    return art;
}

// Builds the two-state controller on the first call and hands the same one to every transition
// canvas after that. A change made to it through one canvas would therefore show in all of them.
std::shared_ptr<engine::AnimatorController> TransitionStates() {
    static const std::shared_ptr<engine::AnimatorController> controller = [] {
        auto states = std::make_shared<engine::AnimatorController>();
        auto cover = std::make_shared<engine::AnimationClip>();
        cover->name = SceneFlow::CoverStateName;
        cover->length = CoverSeconds;
        cover->AddTrack("", engine::AnimatedProperty::Alpha, {{0, 0}, {CoverSeconds, 1}});
        // The uncover clip ends with the child switched off, so covering has to switch it on again
        // at time 0, or the alpha would rise on nothing visible. The track finds the child by the
        // name "Cover", which AddTransitionCanvas gives it.
        cover->AddTrack("Cover", engine::AnimatedProperty::Active, {{0, 1}});
        auto uncover = std::make_shared<engine::AnimationClip>();
        uncover->name = "FadingOutCanvas";
        uncover->length = UncoverSeconds;
        uncover->AddTrack("", engine::AnimatedProperty::Alpha, {{0, 1}, {UncoverSeconds, 0}});
        // Keeps the cover on for the whole fade and turns it off at 0.4 s, when its alpha has
        // reached 0.
        uncover->AddTrack("Cover", engine::AnimatedProperty::Active, {{0, 1}, {UncoverSeconds, 0}});
        states->AddState(SceneFlow::CoverStateName, cover);
        states->AddState("FadingOutCanvas", uncover);
        // The starting state is the uncovering one, so a new scene begins fully covered and fades
        // into view. The name must match the one given to AddState above.
        states->defaultState = "FadingOutCanvas";
        return states;
    }();
    return controller;
}

}  // namespace

// Looks the id up among the top-level members of one JSON object. The file is read and parsed on
// the first call only, and a failed load or parse is kept too: every later lookup then warns and
// returns an empty string. A value that is not a string counts as missing.
std::string TextById(std::string_view id) {
    static const std::optional<engine::Json::Value> texts = [] {
        auto asset = engine::Resources::LoadText("Data/texts");
        return asset ? engine::Json::Parse(asset->text, engine::Json::AssetLimits).value : std::nullopt;
    }();
    if (texts && texts->is_object()) {
        auto found = texts->find(std::string(id));
        if (found != texts->end() && found->is_string()) return found->get<std::string>();
    }
    engine::Log::Warning("No on-screen text " + std::string(id));
    return {};
}

std::string UiImagePath(std::string_view name) { return "Images/UI/" + std::string(name); }

// Returns null when the art cannot be loaded, and the loaded sprite itself when the table has no
// borders for it. Only art in the table comes back as a fresh copy, so a caller that wants to
// alter a sprite must copy it first, as AddEventSystem does.
std::shared_ptr<engine::Sprite> UiSprite(std::string_view name) {
    auto shared = engine::Resources::LoadSprite(UiImagePath(name));
    auto borders = SlicedArt().find(name);
    if (!shared || borders == SlicedArt().end()) return shared;
    // The borders go on a copy so that the sprite handed out by Resources stays as it was loaded.
    auto sliced = std::make_shared<engine::Sprite>(*shared);
    sliced->borderLeft = borders->second.left;
    sliced->borderTop = borders->second.top;
    sliced->borderRight = borders->second.right;
    sliced->borderBottom = borders->second.bottom;
    return sliced;
}

GameObject& AddMainCamera(Color background) {
    GameObject& object = GameObject::Create("Main Camera");
    object.tag = "MainCamera";
    object.transform.localPosition = {0, 0, -10};
    auto& camera = object.AddComponent<engine::Camera>();
    // 5.4 is 1080 / 200, so this number goes with the height of ReferenceResolution; change them
    // together.
    camera.orthographicSize = 5.4f;
    camera.backgroundColor = background;
    return object;
}

GameObject& AddEventSystem() {
    GameObject& object = GameObject::Create("EventSystem");
    object.AddComponent<engine::EventSystem>();
    object.AddComponent<EscapeKey>();
    // The keyboard's place is always in sight.
    auto& ring = object.AddComponent<engine::FocusRing>();
    if ((ring.sprite = UiSprite("focus_ring"))) {
        // This art has no entry in the border table, so UiSprite returned the loaded sprite
        // itself; copy it before setting borders. If the art is missing, the ring is left with no
        // sprite.
        ring.sprite = std::make_shared<engine::Sprite>(*ring.sprite);
        ring.sprite->borderLeft = ring.sprite->borderBottom = ring.sprite->borderRight = ring.sprite->borderTop = 30;
    }
    return object;
}

GameObject& AddScreenCanvas(const std::string& name, int sortingOrder, bool takesPointer) {
    GameObject& object = GameObject::Create(name);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    auto& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = ReferenceResolution;
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithShorterSide;
    scaler.minMillimetresPerUnit = MinMillimetresPerUnit;
    if (takesPointer) object.AddComponent<engine::GraphicRaycaster>();
    return object;
}

// The cover sorts at 1000, so a canvas meant to stay beneath it needs a lower order. It has no
// raycaster and its group blocks nothing, so pointer input still reaches the screen during a fade.
// The clips fade the group's alpha, which takes the cover image with it.
GameObject& AddTransitionCanvas() {
    GameObject& object = AddScreenCanvas(SceneFlow::TransitionObjectName, 1000, false);
    auto& group = object.AddComponent<engine::CanvasGroup>();
    group.interactable = false;
    group.blocksRaycasts = false;
    GameObject& cover = FullRect("Cover", &object.transform);
    AddImage(cover, nullptr, Cream).raycastTarget = false;
    object.AddComponent<engine::Animator>().controller = TransitionStates();
    return object;
}

GameObject& AddButtonAudio() {
    GameObject& object = GameObject::Create(ButtonAudio::ObjectName);
    object.AddComponent<engine::AudioSource>();
    return object;
}

GameObject& AddSpeakingZumi() {
    GameObject& object = GameObject::Create(SpeakingZumi::ObjectName);
    object.AddComponent<engine::AudioSource>();
    return object;
}

GameObject& AddSceneBasics(Color background) {
    GameObject& camera = AddMainCamera(background);
    AddEventSystem();
    AddTransitionCanvas();
    // The audio source is already on the object when the component joins it and loads its clips;
    // the narrator below follows the same order.
    AddButtonAudio().AddComponent<ButtonAudio>().LoadDefaultClips();
    AddSpeakingZumi().AddComponent<SpeakingZumi>().LoadClipsFromNarration();
    return camera;
}

// Both anchors are the same point, so `size` is the rectangle's real size, whatever the parent
// measures. Setting the anchors apart afterwards turns it into a difference from the parent's
// size, which FullRect and StretchAcross make use of.
GameObject& UiObject(const std::string& name, engine::Transform* parent, Vec2 size, Vec2 position, Vec2 anchor) {
    GameObject& object = GameObject::Create(name, parent);
    object.transform.isRect = true;
    object.transform.sizeDelta = size;
    object.transform.anchorMin = object.transform.anchorMax = anchor;
    object.transform.localPosition = position;
    return object;
}

// With the anchors at the parent's corners, a zero size means exactly the parent's size. Moving
// the object afterwards shifts the whole rectangle without resizing it, as the button and header
// labels do.
GameObject& FullRect(const std::string& name, engine::Transform* parent) {
    GameObject& object = UiObject(name, parent, {0, 0});
    object.transform.anchorMin = {0, 0};
    object.transform.anchorMax = {1, 1};
    return object;
}

engine::Image& AddImage(GameObject& object, std::shared_ptr<engine::Sprite> sprite, Color color) {
    auto& image = object.AddComponent<engine::Image>();
    // Worked out before the sprite is moved away below, since the pointer is null after that. Only
    // the left and top borders are tested, so art with borders on just the right or bottom would
    // be drawn as Simple. A null sprite is also Simple, which gives a plain area of `color`.
    const bool sliced = sprite && (sprite->borderLeft > 0 || sprite->borderTop > 0);
    image.sprite = std::move(sprite);
    image.color = color;
    image.type = sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
    return image;
}

engine::Text& AddText(GameObject& object, const std::string& text, float fontSize, Color color, bool bold) {
    auto& label = object.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = engine::TextAnchor::MiddleCenter;
    // A label must not catch the pointer meant for the button or row it lies on.
    label.raycastTarget = false;
    label.shrinkToFit = true;
    if (bold) label.font = engine::Resources::LoadFont(BoldFont);
    return label;
}

GameObject& Background(engine::Transform* parent, std::string_view name) {
    GameObject& object = FullRect("Background", parent);
    AddImage(object, UiSprite(name)).raycastTarget = false;
    object.AddComponent<engine::AspectFitter>().mode = engine::AspectFitter::Mode::Cover;
    return object;
}

GameObject& Panel(const std::string& name, engine::Transform* parent, Vec2 size, Vec2 position) {
    GameObject& object = UiObject(name, parent, size, position);
    AddImage(object, UiSprite("dialog_panel"));
    return object;
}

GameObject& Header(const std::string& name, engine::Transform* parent, const std::string& text, Vec2 size,
                   Vec2 position, Vec2 anchor) {
    GameObject& object = UiObject(name, parent, size, position, anchor);
    AddImage(object, UiSprite("header_panel")).raycastTarget = false;
    GameObject& label = FullRect("Text", &object.transform);
    label.transform.localPosition = {0, 4, 0};
    // The font follows the ribbon's height: 120 high gives 50.4. AddText sets shrinkToFit, so this
    // is the upper size for a long title.
    AddText(label, text, size.y * 0.42f);
    return object;
}

GameObject& Label(const std::string& name, engine::Transform* parent, const std::string& text, float fontSize,
                  Vec2 size, Vec2 position, Color color, Vec2 anchor) {
    GameObject& object = UiObject(name, parent, size, position, anchor);
    AddText(object, text, fontSize, color);
    return object;
}

engine::Button& TextButton(const std::string& name, engine::Transform* parent, const std::string& text, Vec2 size,
                           Vec2 position, bool primary) {
    GameObject& object = UiObject(name, parent, size, position);
    AddImage(object, UiSprite(primary ? "button_normal" : "button_secondary_normal"));
    auto& button = object.AddComponent<engine::Button>();
    GameObject& label = FullRect("Text", &object.transform);
    label.transform.localPosition = {0, 6, 0};  // the face sits above the button's lip
    // Ink reads on both faces (5:1 on the blue; white there was under 2:1).
    AddText(label, text, size.y * 0.36f, Ink);
    return button;
}

engine::Button& IconButton(const std::string& name, engine::Transform* parent, std::string_view icon, Vec2 position,
                           Vec2 anchor) {
    // The art is 160 × 168 with its face on the upper 160 × 160.
    constexpr float scale = TouchSize / 160;
    GameObject& object = UiObject(name, parent, {TouchSize, 168 * scale}, position, anchor);
    AddImage(object, UiSprite("round_button_normal"));
    auto& button = object.AddComponent<engine::Button>();
    GameObject& glyph = UiObject("Icon", &object.transform, {128 * scale, 128 * scale}, {0, 4 * scale});
    AddImage(glyph, UiSprite(icon)).raycastTarget = false;
    return button;
}

engine::Toggle& CheckRow(const std::string& name, engine::Transform* parent, const std::string& text, Vec2 size,
                         Vec2 position, float boxSize, float fontSize) {
    GameObject& row = UiObject(name, parent, size, position);
    AddImage(row, nullptr, Color::Clear());  // the whole row takes the click
    // The box keeps the same gap to the row's left edge as above and below. For a 600 × 100 row
    // with a 60 box: pad is 20, boxX is -300 + 20 + 30 = -250, the label starts at -250 + 30 + 20
    // = -200, is 500 wide and is centred at 50. A box taller than the row makes pad negative and
    // sticks out on the left.
    const float pad = (size.y - boxSize) / 2;
    const float boxX = -size.x / 2 + pad + boxSize / 2;
    GameObject& box = UiObject("Box", &row.transform, {boxSize, boxSize}, {boxX, 0});
    auto& frame = AddImage(box, UiSprite("palette_swatch"), Secondary);
    GameObject& check = UiObject("Checkmark", &box.transform, {boxSize * 0.6f, boxSize * 0.6f});
    auto& mark = AddImage(check, nullptr, Done);
    mark.raycastTarget = false;
    const float labelLeft = boxX + boxSize / 2 + 20;
    const float labelWidth = size.x / 2 - labelLeft;
    Label("Label", &row.transform, text, fontSize, {labelWidth, boxSize}, {labelLeft + labelWidth / 2, 0});
    auto& toggle = row.AddComponent<engine::Toggle>();
    toggle.targetGraphic = &frame;
    toggle.graphic = &mark;
    // Sets the starting state without telling listeners, so building the row does not count as the
    // player changing it.
    toggle.SetIsOnWithoutNotify(false);
    return toggle;
}

GameObject& Badge(const std::string& name, engine::Transform* parent, Vec2 size, Vec2 position) {
    GameObject& badge = UiObject(name, parent, size, position);
    // The swatch's corners, shrunk to fit a badge lower than the art's borders.
    auto sprite = UiSprite("palette_swatch");
    if (sprite) {
        sprite = std::make_shared<engine::Sprite>(*sprite);
        // Opposite borders may together not exceed the height: a badge 32 high gets 16, one 60
        // high gets 20. The copy keeps these borders off the sprite UiSprite returned.
        sprite->borderLeft = sprite->borderTop = sprite->borderRight = sprite->borderBottom = std::min(20.f, size.y / 2);
    }
    AddImage(badge, std::move(sprite), Ink).raycastTarget = false;
    return badge;
}

GameObject& ContentArea(const std::string& name, engine::Transform* parent, Margins landscape, Margins portrait) {
    GameObject& area = FullRect(name, parent);
    auto& placement = area.AddComponent<engine::OrientedPlacement>();
    // Turns margins into a placement with anchors at the parent's corners: the size is what is
    // taken off the parent, and the position moves the centre by half the difference of opposite
    // margins. Left 100, top 240, right 40, bottom 60 gives position (30, -90) and size (-140,
    // -300).
    const auto Fill = [](Margins m) {
        return engine::OrientedPlacement::Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {(m.left - m.right) / 2, (m.bottom - m.top) / 2},
                                                    {-(m.left + m.right), -(m.top + m.bottom)}};
    };
    placement.landscape = Fill(landscape);
    placement.portrait = Fill(portrait);
    return area;
}

engine::FlowGroup& AnswerFlow(const std::string& name, GameObject& area, Vec2 cell, Vec2 spacing, Vec2 minSpacing,
                              float answerSide) {
    area.AddComponent<engine::RectMask>();
    area.AddComponent<engine::ScrollArea>();
    auto& flow = FullRect(name, &area.transform).AddComponent<engine::FlowGroup>();
    flow.cellSize = cell;
    flow.spacing = spacing;
    flow.minSpacing = minSpacing;
    // The smallest scale at which an answer of `answerSide` still measures MainAnswerSize: 380
    // gives 0.5. `answerSide` must not be zero, and one under 190 gives a scale above 1.
    flow.minScale = MainAnswerSize / answerSide;
    return flow;
}

GameObject& FitInto(const std::string& name, GameObject& area, Vec2 design) {
    GameObject& fit = FullRect(name + "Fit", &area.transform);
    fit.AddComponent<engine::FlowGroup>().cellSize = engine::Vec2{};  // the design's own size, which may follow the shape
    return UiObject(name, &fit.transform, design);
}

GameObject& TopTitle(const std::string& name, engine::Transform* canvas, const std::string& text, Vec2 size, float fromTop) {
    GameObject& area = UiObject(name + "Area", canvas, {-2 * CornerRoom, size.y}, {0, -fromTop});
    auto& placement = area.AddComponent<engine::OrientedPlacement>();
    // Stretched between the corner buttons: on a canvas 1920 wide the area is 1920 - 480 = 1440.
    // `fromTop` is the distance to the title's centre here.
    placement.landscape = {{0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -fromTop}, {-2 * CornerRoom, size.y}};
    // The pivot is on the top edge, so the title starts right at CornerRowBottom, 239 down,
    // whatever its height; `fromTop` plays no part. The -60 leaves 30 free on each side, and
    // BelowTopTitle counts on this top edge.
    placement.portrait = {{0, 1}, {1, 1}, {0.5f, 1}, {0, -CornerRowBottom}, {-60, size.y}};
    GameObject& fit = FullRect(name + "Fit", &area.transform);
    fit.AddComponent<engine::FlowGroup>().cellSize = size;
    return Header(name, &fit.transform, text, size, {});
}

void PortraitPlacement(GameObject& object, Vec2 position, Vec2 size) {
    // Starting from the object's present placement carries its anchors and pivot over; only
    // position and size are replaced.
    engine::OrientedPlacement::Placement portrait = engine::OrientedPlacement::Of(object.transform);
    portrait.position = position;
    portrait.size = size;
    PortraitPlacement(object, portrait);
}

void PortraitPlacement(GameObject& object, const engine::OrientedPlacement::Placement& portrait) {
    auto& placement = object.AddComponent<engine::OrientedPlacement>();
    // The landscape side is read from the transform at this moment. Finish the rectangle first,
    // StretchAcross included, or later changes will be absent from it.
    placement.landscape = engine::OrientedPlacement::Of(object.transform);
    placement.portrait = portrait;
}

// Keeps the height and position and changes only the horizontal anchors and width. An object 800
// wide in a parent of 1000 gets a width difference of -200, so it is 700 wide when the parent is
// 900. Call it once per object, as each call subtracts `parentWidth` again.
void StretchAcross(GameObject& object, float parentWidth) {
    object.transform.anchorMin.Edit().x = 0;
    object.transform.anchorMax.Edit().x = 1;
    object.transform.sizeDelta.Edit().x -= parentWidth;
}

GameObject& AddHomeButton(engine::Transform* canvas) {
    // The anchor is the upper left corner, so y is negative going down. With x at 40 + 90 = 130, a
    // centred button spans 40 to 220 across and ends 224.5 down, inside the CornerRoom of 240 and
    // the CornerRowBottom of 239 that the titles keep clear.
    engine::Button& button = IconButton("HomeButton", canvas, "icon_home", {40 + TouchSize / 2, -130}, {0, 1});
    button.gameObject.AddComponent<HomeButton>();
    button.gameObject.AddComponent<EscapeTarget>();
    return button.gameObject;
}

}  // namespace SceneKit
