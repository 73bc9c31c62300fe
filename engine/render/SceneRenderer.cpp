#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

const DrawList& RenderSystem::LastFrameOf(const World& world) {
    static const DrawList empty;
    const auto* system = world.GetSystem<RenderSystem>();
    return system ? system->LastFrame() : empty;
}

void RenderSystem::Render(World& world) {
    // Sprites that only changed colour (a breathing highlight) are told apart: their quads are patched.
    const bool recoloredKnown = SpriteRegistry::TakeRecolored(world, recolored_);
    const bool kept = drawn_ && !atlasGrew_ && SceneChanges::Count() == drawnChanges_ &&
                      world.ScreenSize() == drawList_.TargetSize();
    if (!kept || !recoloredKnown || !PatchRecolored()) return Redraw(world);
    if (checkKeptFrames_) CheckKeptFrame(world);
}

bool RenderSystem::PatchRecolored() {
    if (recolored_.empty()) return true;
    if (placesVersion_ != spriteListVersion_) {
        spritePlaces_.clear();
        spritePlaces_.reserve(sprites_.size());
        for (size_t i = 0; i < sprites_.size(); ++i) spritePlaces_.emplace(sprites_[i].renderer, static_cast<uint32_t>(i));
        placesVersion_ = spriteListVersion_;
    }
    recoloredPlaces_.clear();
    for (const SpriteRenderer* renderer : recolored_) {
        const auto place = spritePlaces_.find(renderer);
        if (place == spritePlaces_.end()) return false;
        recoloredPlaces_.push_back(place->second);
    }
    for (const auto& [camera, view] : cameraViews_)
        if (!spritePasses_.For(camera, nullptr).Recolor(sprites_, spriteListVersion_, view, recoloredPlaces_)) return false;
    return true;
}

void RenderSystem::Redraw(World& world) {
    // Counted before drawing: what the passes change themselves (a layout's first fit) is drawn again.
    drawnChanges_ = SceneChanges::Count();
    drawn_ = true;
    DrawList& list = drawList_;
    list.Reset(world.ScreenSize());
    spritePasses_.BeginFrame();
    bool atlasChanged = false;
    RenderFrame(world, list, atlasChanged);
    atlasGrew_ = atlasChanged;
    if (atlasChanged) {
        // New glyphs moved the atlas under quads emitted earlier this frame: draw again.
        list.Reset(list.TargetSize());
        atlasChanged = false;
        RenderFrame(world, list, atlasChanged);
    }
}

void RenderSystem::CheckKeptFrame(World& world) {
    std::vector<DrawnCommand> before, after;
    Describe(drawList_, before);
    Redraw(world);
    Describe(drawList_, after);
    if (after == before) return;
    Log::Error("Frame " + std::to_string(world.Clock().FrameCount()) +
               " drew otherwise than the last one, though nothing reported a change: a field that drawing reads is not Tracked");
    std::abort();
}

void RenderSystem::RenderFrame(World& world, DrawList& list, bool& atlasChanged) {
    const Vec2i screen = list.TargetSize();
    SortSprites(world);
    for (auto& layer : layers_) layer->Prepare(world, screen);

    cameras_.clear();
    for (Camera* camera : Camera::AllEnabled())
        if (camera->IsActiveAndEnabled()) cameras_.push_back(camera);
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    // What no camera's viewport covers (a cropped camera's bars) is black, not the last frame.
    const bool someCameraCoversAll = std::any_of(cameras_.begin(), cameras_.end(), [&](const Camera* camera) {
        return !CameraView::Of(*camera, screen).map.clip.has_value();
    });
    cameraViews_.clear();
    layerViews_.clear();
    for (Camera* camera : cameras_) {
        const CameraView view = CameraView::Of(*camera, screen);
        if (view.viewport.width <= 0 || view.viewport.height <= 0) continue;
        cameraViews_.emplace_back(camera, view);
        layerViews_.push_back({camera, view.map});
    }
    PixelMap overlay;
    overlay.toPixels = {1, 0, 0, -1, 0, static_cast<float>(screen.y), 0};  // y up to y down
    overlay.visible = {0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)};
    layerViews_.push_back({nullptr, overlay});
    for (auto& layer : layers_) layer->PrepareViews(layerViews_);

    if (!someCameraCoversAll) list.Clear(Color::Black());
    for (const auto& [camera, view] : cameraViews_) {
        list.Clear(camera->backgroundColor, view.map.clip);
        list.Append(spritePasses_.For(camera, nullptr).Draw(sprites_, spriteListVersion_, view, spriteEdits_));
        for (auto& layer : layers_) layer->DrawInWorld(*camera, view.map, list, atlasChanged);
    }
    for (auto& layer : layers_) layer->DrawOverScreen(overlay, list, atlasChanged);
}

void RenderSystem::SortSprites(World& world) {
    const std::vector<SpriteRenderer*>& ordered = SpriteRegistry::InTreeOrder(world);
    const bool addedKnown = SpriteRegistry::TakeAdded(world, addedSprites_);
    const bool registryChanged = spriteOrderVersion_ != SpriteRegistry::OrderVersion();
    // The sorted orders are compared with the renderers' only after some sprite's order changed.
    const bool ordersMoved = sortingOrderChanges_ != SortingOrderChanges::Count();
    sortingOrderChanges_ = SortingOrderChanges::Count();
    // Same renderers (all alive): sort again only when a sorting order changed.
    if (!registryChanged && !(ordersMoved && SortedOrdersChanged())) return;
    spriteOrderVersion_ = SpriteRegistry::OrderVersion();
    spriteEdits_.fromVersion = spriteListVersion_++;
    spriteEdits_.edits.clear();
    if (registryChanged && addedKnown && SortInAdded(world, ordered, ordersMoved)) return;
    sprites_.clear();
    for (SpriteRenderer* renderer : ordered) sprites_.push_back({renderer, renderer->sortingOrder});
    SortByOrder(sprites_, spriteScratch_);
}

bool RenderSystem::SortedOrdersChanged() const {
    for (const SortedSprite& s : sprites_)
        if (s.sortingOrder != s.renderer->sortingOrder) return true;
    return false;
}

bool RenderSystem::SortInAdded(World& world, const std::vector<SpriteRenderer*>& ordered, bool ordersMoved) {
    // Every renderer that was there is still there (none went, or the list would not be known).
    if (addedSprites_.empty() || sprites_.size() + addedSprites_.size() != ordered.size()) return false;
    if (ordersMoved && SortedOrdersChanged()) return false;
    const SceneTree& tree = world.Tree();
    const auto byOrder = [](const SortedSprite& s, int order) { return s.sortingOrder < order; };
    addedAt_.clear();
    size_t furthest = 0;  // the greatest of addedAt_
    for (SpriteRenderer* renderer : addedSprites_) {
        const int order = renderer->sortingOrder;
        auto place = sprites_.end();
        // After every sprite there is, as a board's new square is, is told first.
        const bool last = sprites_.empty() || sprites_.back().sortingOrder < order ||
                          (sprites_.back().sortingOrder == order &&
                           tree.Precedes(sprites_.back().renderer->gameObject, renderer->gameObject));
        if (!last) {
            // Last among its sorting order, or by hierarchy order within it.
            const auto first = std::lower_bound(sprites_.begin(), sprites_.end(), order, byOrder);
            place = std::upper_bound(first, sprites_.end(), order, [](int o, const SortedSprite& s) { return o < s.sortingOrder; });
            if (place != first && !tree.Precedes((place - 1)->renderer->gameObject, renderer->gameObject))
                place = std::upper_bound(first, place, renderer, [&](const SpriteRenderer* r, const SortedSprite& s) {
                    return tree.Precedes(r->gameObject, s.renderer->gameObject);
                });
        }
        const size_t at = static_cast<size_t>(place - sprites_.begin());
        // The places noted before move on when this one comes ahead of them.
        if (!addedAt_.empty() && at <= furthest) {
            for (size_t& earlier : addedAt_) earlier += earlier >= at;
            ++furthest;
        }
        furthest = std::max(furthest, at);
        addedAt_.push_back(at);
        sprites_.insert(place, {renderer, order});
    }
    // Runs of new places, each where the list before had the sprites ahead of it.
    std::sort(addedAt_.begin(), addedAt_.end());
    for (size_t i = 0; i < addedAt_.size(); ++i) {
        std::vector<SpriteEdit>& edits = spriteEdits_.edits;
        if (!edits.empty() && edits.back().newAt + edits.back().inserted == addedAt_[i])
            ++edits.back().inserted;
        else
            edits.push_back({addedAt_[i] - i, 0, addedAt_[i], 1});
    }
    return true;
}

void RenderSystem::SortByOrder(std::vector<SortedSprite>& sprites, std::vector<SortedSprite>& scratch) {
    // In hierarchy order already; a scene uses a few sorting orders, so a counting pass over them
    // keeps that order within each without a comparison sort of thousands of squares.
    constexpr size_t kFewOrders = 16;
    std::vector<int> orders;  // distinct, ascending
    for (const SortedSprite& s : sprites) {
        if (!orders.empty() && orders.back() == s.sortingOrder) continue;
        const auto at = std::lower_bound(orders.begin(), orders.end(), s.sortingOrder);
        if (at != orders.end() && *at == s.sortingOrder) continue;
        if (orders.size() == kFewOrders) {
            std::stable_sort(sprites.begin(), sprites.end(),
                             [](const SortedSprite& a, const SortedSprite& b) { return a.sortingOrder < b.sortingOrder; });
            return;
        }
        orders.insert(at, s.sortingOrder);
    }
    if (orders.size() < 2) return;
    std::vector<size_t> next(orders.size(), 0);  // where the next sprite of each order goes
    for (const SortedSprite& s : sprites)
        ++next[static_cast<size_t>(std::lower_bound(orders.begin(), orders.end(), s.sortingOrder) - orders.begin())];
    size_t start = 0;
    for (size_t& n : next) start += std::exchange(n, start);
    scratch.resize(sprites.size());
    for (const SortedSprite& s : sprites)
        scratch[next[static_cast<size_t>(std::lower_bound(orders.begin(), orders.end(), s.sortingOrder) - orders.begin())]++] = s;
    sprites.swap(scratch);
}

void RenderSystem::Reserve(const DrawingRoom& more) {
    sprites_.reserve(sprites_.size() + more.sprites);
    spritePasses_.ForEach([&](SpritePass& pass) { pass.ReserveMore(more.sprites); });
    for (auto& layer : layers_) layer->Reserve(more);
}

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() = default;

void RenderSystem::AddLayer(std::unique_ptr<RenderLayer> layer) {
    layers_.push_back(std::move(layer));
    drawn_ = false;  // the kept frame has nothing of it
}

}  // namespace engine
