#pragma once
// What one frame draws, in target pixels (origin top-left, y down), ready for a back end:
// coloured, textured triangles in runs that share a texture and a clip rectangle.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/resources/Texture.h"

namespace engine {

struct Vertex {
    Vec2 position;  // target pixels, y down
    Color color;
    Vec2 uv;        // 0…1, v down
};

struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;  // target pixels, y down
    bool operator==(const ClipRect&) const = default;
};

struct DrawCommand {
    enum class Kind { Clear, Geometry } kind = Kind::Geometry;
    // Clear: fill the clip rectangle (or everything) with clearColor.
    Color clearColor;
    // Geometry: indices [firstIndex, firstIndex + indexCount) into the list; texture null = plain colour.
    const Texture* texture = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    std::optional<ClipRect> clip;
};

class DrawList {
public:
    void Reset(Vec2i targetSize);
    void Clear(Color color, std::optional<ClipRect> clip = std::nullopt);
    /// Appends a quad (corners in order top-left, top-right, bottom-right, bottom-left) and merges it
    /// into the current run when texture and clip match.
    void AddQuad(const Texture* texture, const Vertex (&corners)[4], const std::optional<ClipRect>& clip);
    /// Room for this many quads, kept across frames.
    void Reserve(size_t quads);

    Vec2i TargetSize() const { return targetSize_; }
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    const std::vector<DrawCommand>& Commands() const { return commands_; }
    size_t QuadCount() const { return vertices_.size() / 4; }

private:
    Vec2i targetSize_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawCommand> commands_;
};

}  // namespace engine
