#pragma once
// Drawing the render system leaves to another module (the UI's canvases): after the sprites of
// each camera, and once over the whole screen. Layers draw in the order they were added.
#include <cstddef>

#include "engine/math/Vector.h"

namespace engine {

class Camera;
class DrawList;
class World;
struct PixelMap;

class RenderLayer {
public:
    virtual ~RenderLayer() = default;
    /// Once a frame, before any camera draws.
    virtual void Prepare(World&, Vec2i /*screen*/) {}
    /// After a camera's sprites, mapped by that camera. Sets atlasChanged when text grew the glyph atlas.
    virtual void DrawInWorld(const Camera&, const PixelMap&, DrawList&, bool& /*atlasChanged*/) {}
    /// Room for this many quads more than the world-space drawing took last frame.
    virtual void ReserveQuads(size_t /*more*/) {}
    /// Over everything, in screen pixels.
    virtual void DrawOverScreen(const PixelMap&, DrawList&, bool& /*atlasChanged*/) {}
};

}  // namespace engine
