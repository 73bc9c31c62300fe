#pragma once
// Every sprite renderer that exists, and the same set in hierarchy order. The order is worked out
// again by a walk of the scene only when objects are re-parented, re-ordered or destroyed; a
// renderer that comes or goes meanwhile is put in its place, so a frame with thousands of sprites
// costs no search of the scene, and neither does a board that grows by a column.
#include <cstddef>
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
    /// Room for this many more renderers, so a large board does not grow the registry as it is built.
    static void Reserve(size_t more);
    /// Renderers in hierarchy order (active or not): loaded scenes first, kept-across-loads last.
    static const std::vector<SpriteRenderer*>& InTreeOrder(World& world);
    /// Changes whenever InTreeOrder changed.
    static uint64_t OrderVersion();
    /// The renderers put into their place in InTreeOrder since the last call, as they came; false
    /// (with none) when the order changed otherwise meanwhile (walked again, renderers gone).
    static bool TakeAdded(World& world, std::vector<SpriteRenderer*>& added);
    /// A renderer whose colour alone changed (SpriteRenderer::Recolor).
    static void Recolored(SpriteRenderer& renderer);
    /// The renderers recoloured since the last call, as they came (some more than once); false
    /// (with none) when that was not kept (too many, or renderers gone meanwhile).
    static bool TakeRecolored(World& world, std::vector<SpriteRenderer*>& recolored);
};

}  // namespace engine
