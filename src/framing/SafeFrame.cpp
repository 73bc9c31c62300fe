/*
 * Fits the largest rectangle of the project's ratio inside what an orthographic camera shows and
 * lays strips along its four edges. Awake gathers the strips below this object by location.
 * Recompute then runs at the start and on every update: it compares the ratios, sizes the camera's
 * view and the frame, and places the strips, so a changed camera size is picked up at the next
 * update.
 */
#include "framing/SafeFrame.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"

namespace Orvane::SafeFrame {

namespace {

// Goes depth first, each child before its own children. Awake keeps the first strip it meets for a
// location, so this order decides which duplicate wins. Strips on the starting object itself are
// not collected.
void CollectStrips(const engine::Transform& parent, std::vector<Strip*>& found) {
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        const engine::Transform& child = parent.GetChild(i);
        for (Strip* strip : child.gameObject.GetComponents<Strip>()) found.push_back(strip);
        CollectStrips(child, found);
    }
}

const char* LocationName(Strip::Location location) {
    switch (location) {
        case Strip::Location::Top: return "Top";
        case Strip::Location::Bottom: return "Bottom";
        case Strip::Location::Left: return "Left";
        case Strip::Location::Right: return "Right";
    }
    return "?";
}

engine::Camera* FirstCamera() {
    if (engine::Camera* main = engine::Camera::Main()) return main;
    const auto& cameras = engine::Camera::AllEnabled();
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace

// Frame height over camera height: 1 when the heights match, 0.75 for a 4:3 camera with a 16:9
// project, and 0 while the camera's height is 0.
float SafeFrame::Scale() const {
    return cameraDimensions_.y != 0 ? 1 / cameraDimensions_.y * safeFrameDimensions_.y : 0;
}

void SafeFrame::Awake() {
    strip_.clear();
    std::vector<Strip*> found;
    CollectStrips(transform, found);
    for (Strip* strip : found) {
        // A scene error: the frame goes on with the strips it has, so the rest of the scene runs.
        if (!strip_.emplace(strip->location, engine::Ref<Strip>(strip)).second) {
            engine::Log::Error("SafeFrame \"" + gameObject.name + "\": a second " + LocationName(strip->location) +
                               " strip (\"" + strip->gameObject.name + "\") is ignored");
            // The extra strip keeps its own colour and visibility, and PlaceStrips does not move
            // it.
            continue;
        }
        strip->SetColor(stripsColorPlay);
        strip->SetVisible(stripsVisiblePlay);
    }
    for (Strip::Location location : {Strip::Location::Top, Strip::Location::Bottom, Strip::Location::Left,
                                     Strip::Location::Right}) {
        if (!strip_.contains(location))
            engine::Log::Error("SafeFrame \"" + gameObject.name + "\" has no " + LocationName(location) + " strip");
    }
}

void SafeFrame::Start() { Recompute(); }

void SafeFrame::Update() { Recompute(); }

void SafeFrame::Recompute() {
    // The search runs only while no camera is set. If none is found, the sizes and strips stay as
    // they were.
    if (!cameraTarget) cameraTarget = FirstCamera();
    engine::Camera* camera = cameraTarget.Get();
    if (!camera) return;
    CompareAspects(*camera);

    // orthographicSize is half the visible height: size 5 gives 10 units, and at an aspect of 2 a
    // width of 20.
    const float height = 2 * camera->orthographicSize;
    cameraDimensions_ = {height * cameraAspect_, height};

    const engine::Vec2 ratio = projectAspectRatio;
    switch (aspect_) {
        case Aspect::CameraIsNarrower:
            // Keeps the full width: a view of 12 by 9 at 16:9 gives a frame of 12 by 6.75, with
            // bars above and below.
            safeFrameDimensions_ = {cameraDimensions_.x, cameraDimensions_.x / ratio.x * ratio.y};
            break;
        case Aspect::CameraIsWider:
            // Keeps the full height: a view of 20 by 9 at 16:9 gives a frame of 16 by 9, with bars
            // at the sides.
            safeFrameDimensions_ = {cameraDimensions_.y / ratio.y * ratio.x, cameraDimensions_.y};
            break;
        case Aspect::CameraEquals: safeFrameDimensions_ = cameraDimensions_; break;
        case Aspect::NotDetectedYet: break;
    }
    PlaceStrips();
}

void SafeFrame::CompareAspects(engine::Camera& camera) {
    const float r = projectAspectRatio.x / projectAspectRatio.y;
    const engine::Rect pixels = camera.PixelRect();
    cameraAspect_ = pixels.width / pixels.height;
    const float a = cameraAspect_;
    // An exact comparison is enough: a ratio that is off by rounding falls into a neighbouring
    // case, which gives almost the same frame.
    if (a == r) aspect_ = Aspect::CameraEquals;
    else if (a < r) aspect_ = Aspect::CameraIsNarrower;
    else if (a > r) aspect_ = Aspect::CameraIsWider;
    // Neither (a ratio that is not a number): the last result stands.
}

void SafeFrame::PlaceStrips() {
    const float w = safeFrameDimensions_.x, h = safeFrameDimensions_.y;
    // Thickness of one bar, half of what the frame leaves over: 1.125 across and 0 at the side for
    // 12 by 6.75 in 12 by 9.
    const float across = (cameraDimensions_.y - h) / 2, side = (cameraDimensions_.x - w) / 2;
    const auto place = [this](Strip::Location location, engine::Vec3 position, engine::Vec3 scale) {
        auto found = strip_.find(location);
        Strip* strip = found != strip_.end() ? found->second.Get() : nullptr;
        if (!strip) return;
        strip->transform.localPosition = position;
        strip->transform.localScale = scale;
    };
    place(Strip::Location::Top, {0, h / 2}, {w, across, 0});
    place(Strip::Location::Bottom, {0, -h / 2}, {w, across, 0});
    // Side strips also take their length in x and their thickness in y. Nothing here rotates them,
    // so they depend on being turned a quarter in the scene.
    place(Strip::Location::Left, {-w / 2, 0}, {h, side, 0});
    place(Strip::Location::Right, {w / 2, 0}, {h, side, 0});
}

}  // namespace Orvane::SafeFrame
