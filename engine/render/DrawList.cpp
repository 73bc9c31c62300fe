#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Reset(Vec2i targetSize) {
    targetSize_ = targetSize;
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

void DrawList::Reserve(size_t quads) {
    vertices_.reserve(4 * quads);
    indices_.reserve(6 * quads);
}

void DrawList::Clear(Color color, std::optional<ClipRect> clip) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Clear;
    command.clearColor = color;
    command.clip = clip;
    commands_.push_back(command);
}

void DrawList::AddQuad(const Texture* texture, const Vertex (&corners)[4], const std::optional<ClipRect>& clip) {
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
    const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    const uint32_t first = static_cast<uint32_t>(indices_.size());
    indices_.insert(indices_.end(), std::begin(quad), std::end(quad));

    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        if (last.kind == DrawCommand::Kind::Geometry && last.texture == texture && last.clip == clip) {
            last.indexCount += 6;
            return;
        }
    }
    DrawCommand command;
    command.texture = texture;
    command.firstIndex = first;
    command.indexCount = 6;
    command.clip = clip;
    commands_.push_back(command);
}

}  // namespace engine
