/*
 * Collects textured quads into batches and turns the runs of those batches, together with clears,
 * into a frame's ordered command list. A batch is written by Rewrite, AddQuad per quad, then
 * Finish, which publishes the runs and takes a new version if anything differs; SetQuad and Splice
 * edit finished contents directly. Commands refer to a batch by address and quad range, so the
 * list copies no vertices.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Counts from 1, which leaves 0 free for Describe to mark a command without a batch.
uint64_t NextVersion() {
    static uint64_t last = 0;
    return ++last;
}
}  // namespace

QuadBatch::QuadBatch() : version_(NextVersion()) {}

void QuadBatch::Changed() {
    version_ = NextVersion();
    changed_ = false;
}

// The old vertices and runs stay, since AddQuad and Finish compare against them to tell whether
// anything changed.
void QuadBatch::Rewrite() {
    written_ = 0;
    newRuns_.clear();
}

void QuadBatch::AddQuad(const Texture* texture, const Vertex (&corners)[4], const std::optional<ClipRect>& clip) {
    // Vertices left from the last writing are overwritten only where they differ: with written_ at
    // 2, the corners are compared with vertices 8 to 11.
    const size_t at = written_ * 4;
    if (at < vertices_.size()) {
        Vertex* old = &vertices_[at];
        if (std::memcmp(old, corners, sizeof corners) != 0) {
            std::memcpy(old, corners, sizeof corners);
            changed_ = true;
        }
    } else {
        vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
        changed_ = true;
    }
    if (!newRuns_.empty()) {
        QuadRun& last = newRuns_.back();
        if (last.texture == texture && last.clip == clip) {
            ++last.quadCount;
            ++written_;
            return;
        }
    }
    newRuns_.push_back({texture, clip, static_cast<uint32_t>(written_), 1});
    ++written_;
}

void QuadBatch::Finish() {
    if (vertices_.size() > written_ * 4) {
        vertices_.resize(written_ * 4);
        changed_ = true;
    }
    if (newRuns_ != runs_) {
        // Copied, not swapped, so newRuns_ still matches written_ and DrawList::AddQuad can go on
        // adding after each Finish.
        runs_ = newRuns_;
        changed_ = true;
    }
    if (changed_) Changed();
}

void QuadBatch::SetQuad(size_t quad, const Vertex (&corners)[4]) {
    Vertex* old = &vertices_[quad * 4];
    if (std::memcmp(old, corners, sizeof corners) == 0) return;
    std::memcpy(old, corners, sizeof corners);
    Changed();
}

// at + count must not exceed QuadCount(), and block must be another batch. written_ is not updated
// and newRuns_ ends up holding the old runs, so Rewrite has to come before the next AddQuad.
void QuadBatch::Splice(size_t at, size_t count, const QuadBatch& block) {
    const size_t added = block.QuadCount();
    if (count == 0 && added == 0) return;
    const size_t common = std::min(count, added);
    std::copy_n(block.vertices_.begin(), common * 4, vertices_.begin() + static_cast<ptrdiff_t>(at * 4));
    const auto tail = vertices_.begin() + static_cast<ptrdiff_t>((at + common) * 4);
    if (added > count)
        vertices_.insert(tail, block.vertices_.begin() + static_cast<ptrdiff_t>(common * 4), block.vertices_.end());
    else
        vertices_.erase(tail, tail + static_cast<ptrdiff_t>((count - common) * 4));

    // The runs before, the block's, the runs after: neighbours that share texture and clip join.
    newRuns_.clear();
    const auto push = [&](const Texture* texture, const std::optional<ClipRect>& clip, size_t first, size_t quads) {
        if (quads == 0) return;
        if (!newRuns_.empty() && newRuns_.back().texture == texture && newRuns_.back().clip == clip) {
            newRuns_.back().quadCount += static_cast<uint32_t>(quads);
            return;
        }
        newRuns_.push_back({texture, clip, static_cast<uint32_t>(first), static_cast<uint32_t>(quads)});
    };
    const size_t end = at + count;
    for (const QuadRun& run : runs_) {
        if (run.firstQuad >= at) break;
        push(run.texture, run.clip, run.firstQuad, std::min<size_t>(run.firstQuad + run.quadCount, at) - run.firstQuad);
    }
    for (const QuadRun& run : block.runs_) push(run.texture, run.clip, at + run.firstQuad, run.quadCount);
    for (const QuadRun& run : runs_) {
        const size_t runEnd = run.firstQuad + run.quadCount;
        if (runEnd <= end) continue;
        const size_t from = std::max<size_t>(run.firstQuad, end);
        // The tail of a run that reaches past the replaced quads is shifted. With at 4, count 2
        // and 3 quads added, a run of quads 0 to 9 leaves 0 to 3 ahead of the block, and its tail
        // from 6 now starts at 6 - 2 + 3 = 7 with 4 quads.
        push(run.texture, run.clip, from - count + added, runEnd - from);
    }
    runs_.swap(newRuns_);
    Changed();
}

void QuadBatch::Reserve(size_t quads) { vertices_.reserve(4 * quads); }

// The table only grows, and growing may move it, which ends earlier pointers. Quad 1 yields 4 5 6
// 4 6 7.
const int* QuadIndices(size_t quadCount) {
    static std::vector<int> indices;
    for (size_t quad = indices.size() / 6; quad < quadCount; ++quad) {
        const int base = static_cast<int>(quad * 4);
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return indices.data();
}

void DrawList::Reset(Vec2i targetSize) {
    targetSize_ = targetSize;
    own_.Rewrite();
    own_.Finish();
    commands_.clear();
}

void DrawList::Clear(Color color, std::optional<ClipRect> clip) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Clear;
    command.clearColor = color;
    command.clip = clip;
    commands_.push_back(command);
}

void DrawList::AddQuad(const Texture* texture, const Vertex (&corners)[4], const std::optional<ClipRect>& clip) {
    own_.AddQuad(texture, corners, clip);
    // Finishing at once brings QuadCount() up to date, so the quad just added is the last one.
    own_.Finish();
    const uint32_t quad = static_cast<uint32_t>(own_.QuadCount() - 1);
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        // Only the latest command may grow: with another batch appended in between, joining an
        // earlier command would draw this quad too soon.
        if (last.kind == DrawCommand::Kind::Geometry && last.batch == &own_ && last.firstQuad + last.quadCount == quad &&
            last.texture == texture && last.clip == clip) {
            ++last.quadCount;
            return;
        }
    }
    DrawCommand command;
    command.texture = texture;
    command.batch = &own_;
    command.firstQuad = quad;
    command.quadCount = 1;
    command.clip = clip;
    commands_.push_back(command);
}

// Ranges are copied as they stand, so a later SetQuad shows through the batch pointer, while a
// Splice calls for a new Append.
void DrawList::Append(const QuadBatch& batch) {
    for (const QuadRun& run : batch.Runs()) {
        DrawCommand command;
        command.texture = run.texture;
        command.batch = &batch;
        command.firstQuad = run.firstQuad;
        command.quadCount = run.quadCount;
        command.clip = run.clip;
        commands_.push_back(command);
    }
}

size_t DrawList::QuadCount() const {
    size_t quads = 0;
    for (const DrawCommand& command : commands_)
        if (command.kind == DrawCommand::Kind::Geometry) quads += command.quadCount;
    return quads;
}

void Describe(const DrawList& list, std::vector<DrawnCommand>& out) {
    out.clear();
    for (const DrawCommand& c : list.Commands()) {
        // Clears and plain quads have no texture to ask, so both texture values stay 0.
        const bool textured = c.kind == DrawCommand::Kind::Geometry && c.texture;
        out.push_back({c.kind, c.clearColor, c.clip, c.batch, c.batch ? c.batch->Version() : 0, c.firstQuad, c.quadCount,
                       textured ? c.texture->Id() : 0, textured ? c.texture->Version() : 0});
    }
}

}  // namespace engine
