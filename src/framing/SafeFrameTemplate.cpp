/*
 * Builds the safe frame's object tree in code: an inactive root, four child bars that draw from
 * one white texture, then the frame component with its settings, and activation last. That order
 * matters because the frame picks up its strips when it wakes.
 */
#include "framing/SafeFrameTemplate.h"

#include <memory>

#include "engine/render/SpriteRenderer.h"
#include "framing/SafeFrame.h"
#include "framing/Strip.h"

namespace Orvane::SafeFrame {

namespace {

// One white pixel as one world unit, its pivot on its lower edge: scaled along y it grows outward.
std::shared_ptr<engine::Sprite> StripSprite() {
    // Made once, on the first call, and kept from then on, so all the strips draw from one
    // texture.
    static const std::shared_ptr<engine::Texture> texture =
        std::make_shared<engine::Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255}, "strip");
    auto sprite = engine::Sprite::FromTexture(texture, 1);
    sprite->pivot = {0.5f, 0};
    return sprite;
}

// The rotation is in degrees and turns the direction the bar grows in, which is up at 0: 90 points
// it left, 180 down and 270 right.
void AddStrip(engine::Transform& frame, const char* name, Strip::Location location, float rotation) {
    engine::GameObject& object = engine::GameObject::Create(name, &frame);
    object.transform.localRotation = rotation;
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = StripSprite();
    renderer.sortingOrder = StripsSortingOrder;
    object.AddComponent<Strip>().location = location;
}

}  // namespace

SafeFrame& CreateSafeFrame(engine::Color stripsColor, bool stripsVisible, engine::Vec3 centre) {
    engine::GameObject& object = engine::GameObject::Create("SafeFrame");
    object.SetActive(false);  // wakes once its strips and settings are in place
    object.transform.localPosition = centre;
    AddStrip(object.transform, "Strip Top", Strip::Location::Top, 0);
    AddStrip(object.transform, "Strip Bottom", Strip::Location::Bottom, 180);
    AddStrip(object.transform, "Strip Left", Strip::Location::Left, 90);
    AddStrip(object.transform, "Strip Right", Strip::Location::Right, 270);
    auto& frame = object.AddComponent<SafeFrame>();
    frame.stripsColorPlay = stripsColor;
    frame.stripsVisiblePlay = stripsVisible;
    object.SetActive(true);
    return frame;
}

}  // namespace Orvane::SafeFrame
