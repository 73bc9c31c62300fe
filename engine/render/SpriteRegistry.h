#pragma once
// Every sprite renderer that exists, and the same set in hierarchy order. The order is worked out
// again only when a renderer comes or goes or objects are re-parented or re-ordered, so a frame
// with thousands of sprites costs no search of the scene.
#include <cstdint>
#include <vector>

namespace engine {

class SpriteRenderer;
class World;

/// The current world's registry.
class SpriteRegistry {
public:
    static void Add(SpriteRenderer& renderer);
    static void Remove(SpriteRenderer& renderer);
    /// Renderers in hierarchy order (active or not): loaded scenes first, kept-across-loads last.
    static const std::vector<SpriteRenderer*>& InTreeOrder(World& world);
    /// Changes whenever InTreeOrder was rebuilt.
    static uint64_t OrderVersion();
};

}  // namespace engine
