#pragma once
// Frame step 8: every enabled camera in depth order clears its viewport and draws the sprites
// (sorting order, then hierarchy order) and its layers' world drawing (the world-space canvases);
// the layers then draw over everything (the screen-space canvases). Only what can be seen reaches
// the draw list. A frame in which nothing drawn reported a change (SceneChanges) keeps the last
// frame's list as it is, without walking the scene.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/CameraView.h"
#include "engine/render/KeptPerSource.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/SpritePass.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class SpriteRenderer;

class RenderSystem final : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;
    void AddLayer(std::unique_ptr<RenderLayer> layer);
    void Render(World& world) override;
    const DrawList& LastFrame() const { return drawList_; }
    /// Room in every pass for this much more than it drew last frame.
    void Reserve(const DrawingRoom& more);
    /// The world's last drawn frame (empty when it has no render system).
    static const DrawList& LastFrameOf(const World& world);
    /// Whether a frame that would be kept is drawn anyway and checked: a list that comes out
    /// otherwise means a change nothing reported, and stops the program. On in debug builds.
    void CheckKeptFrames(bool on) { checkKeptFrames_ = on; }

private:
    /// Draws the frame anew into the list.
    void Redraw(World& world);
    void RenderFrame(World& world, DrawList& list, bool& atlasChanged);
    void CheckKeptFrame(World& world);
    /// Patches the sprites recoloured since the last frame into every camera's pass; false when
    /// one of them must be drawn again.
    bool PatchRecolored();
    void SortSprites(World& world);
    /// Whether a sorted sprite's renderer has another sorting order now (they must all be alive).
    bool SortedOrdersChanged() const;
    /// Puts the sprites that came since the last sort into their place in the sorted list,
    /// noting where; false when that cannot be done (sorting orders changed, some went). The
    /// orders are compared only when some sprite's order moved since the last sort.
    bool SortInAdded(World& world, const std::vector<SpriteRenderer*>& ordered, bool ordersMoved);
    /// By sorting order, hierarchy order kept within each (the sprites come in hierarchy order).
    static void SortByOrder(std::vector<SortedSprite>& sprites, std::vector<SortedSprite>& scratch);

    DrawList drawList_;
    bool drawn_ = false;         // a frame has been drawn
    uint64_t drawnChanges_ = 0;  // SceneChanges::Count() as that frame began
    bool atlasGrew_ = false;     // while it was drawn
#ifdef NDEBUG
    bool checkKeptFrames_ = false;
#else
    bool checkKeptFrames_ = true;
#endif
    KeptPerSource<SpritePass> spritePasses_;  // per camera
    std::vector<SortedSprite> sprites_, spriteScratch_;
    uint64_t spriteOrderVersion_ = 0;  // the registry's, as last sorted
    uint64_t sortingOrderChanges_ = 0;  // SortingOrderChanges::Count(), as last sorted
    uint64_t spriteListVersion_ = 0;   // changes whenever sprites_ does
    SpriteEdits spriteEdits_;          // how sprites_ came from its last version, when known
    std::vector<SpriteRenderer*> addedSprites_;
    std::vector<SpriteRenderer*> recolored_;
    std::vector<uint32_t> recoloredPlaces_;
    std::unordered_map<const SpriteRenderer*, uint32_t> spritePlaces_;  // in sprites_, made when a recolour needs it
    uint64_t placesVersion_ = ~uint64_t{0};                              // the sprites_ version they are of
    std::vector<size_t> addedAt_;
    std::vector<Camera*> cameras_;
    std::vector<std::pair<Camera*, CameraView>> cameraViews_;  // the cameras that draw, with their views
    std::vector<LayerView> layerViews_;
    std::vector<std::unique_ptr<RenderLayer>> layers_;
};

}  // namespace engine
