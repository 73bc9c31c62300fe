#pragma once
// Drawing the render system leaves to another module (the UI's canvases): after the sprites of
// each camera, and once over the whole screen. Layers draw in the order they were added.
#include <cstddef>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/QuadEmitter.h"

namespace engine {

class Camera;
class DrawList;
class World;

/// What a scene is about to add over many frames (a board's squares and their labels), so the
/// passes make room for it at once instead of growing, and copying, what they keep on the way.
struct DrawingRoom {
    size_t sprites = 0;
    size_t worldUiNodes = 0;  // objects on world-space canvases
    size_t worldUiQuads = 0;  // the quads those draw
};

/// A view a frame draws through: a camera's, or (camera null) the screen's over everything.
struct LayerView {
    const Camera* camera;
    PixelMap map;
};

class RenderLayer {
public:
    virtual ~RenderLayer() = default;
    /// Once a frame, before any camera draws.
    virtual void Prepare(World&, Vec2i /*screen*/) {}
    /// Then with every view the frame draws (the cameras' in drawing order, then the screen's):
    /// what drawing will need that could change quads drawn before it (a text's new glyphs grow
    /// the atlas) is made here, before anything is drawn.
    virtual void PrepareViews(const std::vector<LayerView>& /*views*/) {}
    /// After a camera's sprites, mapped by that camera. Sets atlasChanged when text grew the glyph atlas.
    virtual void DrawInWorld(const Camera&, const PixelMap&, DrawList&, bool& /*atlasChanged*/) {}
    /// Room for this much more world-space drawing than the last frame's.
    virtual void Reserve(const DrawingRoom& /*more*/) {}
    /// Over everything, in screen pixels.
    virtual void DrawOverScreen(const PixelMap&, DrawList&, bool& /*atlasChanged*/) {}
};

}  // namespace engine
