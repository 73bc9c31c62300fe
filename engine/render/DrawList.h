#pragma once
// What one frame draws, in target pixels (origin top-left, y down), ready for a back end:
// coloured, textured quads in runs that share a texture and a clip rectangle. The quads live in
// batches that the renderer's passes keep from frame to frame, so a frame that draws what the last
// one drew leaves their versions alone and a back end can tell without looking at a vertex.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/resources/Texture.h"

namespace engine {

/// A colour as the back ends take it: a byte per channel.
struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Rgba8() = default;
    constexpr Rgba8(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    /// Rounded to the nearest byte.
    Rgba8(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}  // NOLINT: implicit on purpose
    bool operator==(const Rgba8&) const = default;
    Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    static uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.f + 0.5f); }
};

/// A corner of a quad; the layout SDL's geometry takes, so it is handed over as it is.
struct Vertex {
    Vec2 position;  // target pixels, y down
    Rgba8 color;
    Vec2 uv;        // 0…1, v down
};

struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;  // target pixels, y down
    bool operator==(const ClipRect&) const = default;
};

/// Quads that share a texture and a clip, in a batch.
struct QuadRun {
    const Texture* texture = nullptr;  // null = plain colour
    std::optional<ClipRect> clip;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    bool operator==(const QuadRun&) const = default;
};

/// Quads in drawing order, grouped into runs. Written again from the start each time its owner
/// draws; what is written is compared with what was there, so Version() changes only when the
/// contents do. Versions are unique across batches.
class QuadBatch {
public:
    QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    /// Starts writing the batch again from its first quad.
    void Rewrite();
    /// Appends a quad (corners top-left, top-right, bottom-right, bottom-left), merged into the
    /// current run when texture and clip match.
    void AddQuad(const Texture* texture, const Vertex (&corners)[4], const std::optional<ClipRect>& clip);
    /// Ends a rewrite: what was not written again is dropped.
    void Finish();
    /// Changes one quad in place, keeping its run.
    void SetQuad(size_t quad, const Vertex (&corners)[4]);
    /// Puts a block's quads in place of `count` quads from `at` (none, to insert), with the runs
    /// a rewrite of the whole would make. Not while rewriting.
    void Splice(size_t at, size_t count, const QuadBatch& block);
    /// Room for this many quads, kept across frames.
    void Reserve(size_t quads);

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<QuadRun>& Runs() const { return runs_; }
    size_t QuadCount() const { return vertices_.size() / 4; }
    uint64_t Version() const { return version_; }

private:
    void Changed();

    std::vector<Vertex> vertices_;
    std::vector<QuadRun> runs_, newRuns_;
    size_t written_ = 0;  // quads written since Rewrite
    bool changed_ = false;
    uint64_t version_;
};

struct DrawCommand {
    enum class Kind { Clear, Geometry } kind = Kind::Geometry;
    // Clear: fill the clip rectangle (or everything) with clearColor.
    Color clearColor;
    // Geometry: quadCount quads of the batch from firstQuad on; texture null = plain colour.
    const Texture* texture = nullptr;
    const QuadBatch* batch = nullptr;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    std::optional<ClipRect> clip;
    const Vertex* Vertices() const { return batch->Vertices().data() + static_cast<size_t>(firstQuad) * 4; }
};

/// The two triangles of each quad (0 1 2, 0 2 3, then 4 5 6, …) for the given number of quads,
/// for back ends that draw indexed triangles. Valid until a call for more quads.
const int* QuadIndices(size_t quadCount);

class DrawList {
public:
    DrawList() = default;
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    void Reset(Vec2i targetSize);
    void Clear(Color color, std::optional<ClipRect> clip = std::nullopt);
    /// Appends a quad of the list's own (corners top-left, top-right, bottom-right, bottom-left),
    /// merged into the current run when texture and clip match.
    void AddQuad(const Texture* texture, const Vertex (&corners)[4], const std::optional<ClipRect>& clip);
    /// Draws a batch's runs here; the batch must outlive the list's use.
    void Append(const QuadBatch& batch);

    Vec2i TargetSize() const { return targetSize_; }
    const std::vector<DrawCommand>& Commands() const { return commands_; }
    size_t QuadCount() const;

private:
    Vec2i targetSize_;
    QuadBatch own_;
    std::vector<DrawCommand> commands_;
};

/// A list's commands as frames are told apart by them: batches by their versions, textures by their
/// id and version (an address alone may be reused by a newer texture). Equal descriptions draw alike.
struct DrawnCommand {
    DrawCommand::Kind kind;
    Color clearColor;
    std::optional<ClipRect> clip;
    const QuadBatch* batch;
    uint64_t batchVersion;
    uint32_t firstQuad, quadCount;
    uint64_t textureId, textureVersion;
    bool operator==(const DrawnCommand&) const = default;
};
/// The list's commands, told that way, into `out` (its storage kept).
void Describe(const DrawList& list, std::vector<DrawnCommand>& out);

}  // namespace engine
