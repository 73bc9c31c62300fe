/*
 * Keeps one batch of quads for a sorted sprite list and, from call to call, changes as little of
 * it as it can. Draw emits everything when the view differs or the lists are too unlike; otherwise
 * it splices in the edits, then compares sprite by sprite and patches those that differ. The kept
 * looks, quad numbers and inputs run parallel to the sprite list, so a change to one must reach
 * the others. Recolor is a shortcut past the comparison, usable after a Draw of the same order
 * version and view.
 */
#include "engine/render/SpritePass.h"

#include "engine/render/DrawInputs.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
// Byte for byte (no padding in these): a −0 for a 0 only costs emitting the pass again.
template <typename T>
bool SameBytes(const T& a, const T& b) {
    return engine::SameBytes(&a, &b, sizeof(T));
}

bool SameView(const PixelMap& a, const PixelMap& b) {
    return SameBytes(a.toPixels, b.toPixels) && SameBytes(a.visible, b.visible) && a.clip == b.clip;
}
}  // namespace

SpritePass::Inputs SpritePass::Inputs::Of(const SpriteRenderer& r) {
    const Transform& t = r.transform;
    // Bit 0 of the state is active and enabled, bit 1 is a rectangle, so an active sprite on a
    // rectangle holds 3. Match must pack the bits the same way, or the two would not compare.
    return {&r, r.sprite.get(), t.Parent(), r.color, t.localPosition, t.localRotation, t.localScale,
            uint32_t(r.IsActiveAndEnabled()) | uint32_t(t.isRect) << 1};
}

bool SpritePass::Inputs::Match(const SpriteRenderer& r) const {
    // Read where they are, not copied first: this runs for every sprite of every frame.
    const Transform& t = r.transform;
    return renderer == &r && sprite == r.sprite.get() && parent == t.Parent() && SameBytes(color, r.color.Get()) &&
           SameBytes(position, t.localPosition.Get()) && SameBytes(rotation, t.localRotation.Get()) &&
           SameBytes(scale, t.localScale.Get()) &&
           state == (uint32_t(r.IsActiveAndEnabled()) | uint32_t(t.isRect) << 1);
}

bool SpritePass::LookMaker::Follow(const SpriteRenderer& r, uint32_t index) {
    // The started flag matters for a first sprite with neither parent nor sprite: both pointers
    // are null, as in the empty run, and it would pass as already entered.
    if (started && r.transform.Parent() == run.parent && r.sprite.get() == run.sprite) return false;
    Enter(r, index);
    return true;
}

void SpritePass::LookMaker::Enter(const SpriteRenderer& r, uint32_t index) {
    const Transform* parent = r.transform.Parent();
    const Sprite* sprite = r.sprite.get();
    if (!started || parent != run.parent)
        run.parentToPixels = parent ? view.map.toPixels.Then(parent->WorldMatrix()) : view.map.toPixels;
    if (!started || sprite != run.sprite) {
        // Without a sprite the quad is a unit square centred on the object. With one it is offset
        // by the pivot: a size of 2 by 1 and a pivot of (0.5, 0) give x −1, y 0, width 2, height
        // 1.
        run.local = {-0.5f, -0.5f, 1, 1};
        if (sprite) {
            const Vec2 size = sprite->WorldSize();
            run.local = {-sprite->pivot->x * size.x, -sprite->pivot->y * size.y, size.x, size.y};
        }
        run.uv = UvRect::OfSprite(sprite);
        run.texture = sprite ? sprite->texture.get() : nullptr;
    }
    run.parent = parent;
    run.sprite = sprite;
    run.first = index;
    started = true;
}

SpritePass::Look SpritePass::LookMaker::Of(const SpriteRenderer& r, uint32_t index) {
    Look look{};
    look.renderer = &r;
    look.shown = r.IsActiveAndEnabled() && r.color->a > 0;
    // A hidden sprite's look stays zeroed but for its renderer, so moving it while hidden compares
    // equal and touches no quad.
    if (!look.shown) return look;
    Follow(r, index);
    look.texture = run.texture;
    look.toPixels = run.parentToPixels.Then(r.transform.LocalMatrix());
    look.color = r.color;
    look.local = run.local;
    look.uv = run.uv;
    return look;
}

const QuadBatch& SpritePass::Draw(const std::vector<SortedSprite>& sprites, uint64_t orderVersion, const CameraView& view,
                                  const SpriteEdits& edits) {
    const bool sameView = valid_ && SameView(map_, view.map);
    const bool sameOrder = orderVersion == orderVersion_ && looks_.size() == sprites.size();
    // Saved before the member is overwritten: the edits given are of use when they start from this
    // version.
    const uint64_t drawnVersion = orderVersion_;
    orderVersion_ = orderVersion;
    map_ = view.map;
    valid_ = true;
    if (!sameView || (!sameOrder && !FindEdits(sprites, drawnVersion, edits))) {
        EmitAll(sprites, view);
        return batch_;
    }
    if (!sameOrder && !edits_.empty()) ApplyEdits(sprites, view);
    static_assert(sizeof(Inputs) == 3 * sizeof(void*) + sizeof(Color) + 2 * sizeof(Vec3) + 2 * 4, "no padding");
    static_assert(sizeof(Run) == 3 * sizeof(void*) + sizeof(Affine) + sizeof(Rect) + sizeof(UvRect) + 4, "no padding");
    if (inputs_.size() != sprites.size()) inputs_.assign(sprites.size(), Inputs{});
    LookMaker maker(view);
    size_t run = 0;
    bool sameRun = false;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const SpriteRenderer& renderer = *sprites[i].renderer;
        if (maker.Follow(renderer, static_cast<uint32_t>(i))) {
            // A run's first index is among the bytes compared. One sprite put in ahead moves a run
            // from 10 to 11, so its sprites have their looks worked out again, though Patch finds
            // these equal and leaves the quads.
            sameRun = run < runs_.size() && SameBytes(maker.run, runs_[run]);
            if (run == runs_.size()) runs_.push_back(maker.run);
            else if (!sameRun) runs_[run] = maker.run;
            ++run;
        }
        // A rectangle's map depends on its parent's rectangle too: worked out every frame.
        if (sameRun && inputs_[i].Match(renderer) && !renderer.transform.isRect) continue;
        inputs_[i] = Inputs::Of(renderer);
        // A refusal may come after earlier sprites were patched; emitting everything overwrites
        // that half-done state.
        if (!Patch(i, maker.Of(renderer, static_cast<uint32_t>(i)), view)) {
            EmitAll(sprites, view);
            return batch_;
        }
    }
    runs_.resize(run);
    return batch_;
}

bool SpritePass::Recolor(const std::vector<SortedSprite>& sprites, uint64_t orderVersion, const CameraView& view,
                         const std::vector<uint32_t>& places) {
    if (!valid_ || orderVersion != orderVersion_ || looks_.size() != sprites.size() || !SameView(map_, view.map))
        return false;
    const bool inputsKept = inputs_.size() == sprites.size();
    LookMaker maker(view);
    for (const uint32_t i : places) {
        const SpriteRenderer& renderer = *sprites[i].renderer;
        // On false the inputs here keep the old colour, so the next Draw still sees the sprite as
        // changed. The places before it already have their quads, looks and inputs in step.
        if (!Patch(i, maker.Of(renderer, i), view)) return false;
        if (inputsKept) inputs_[i] = Inputs::Of(renderer);
    }
    return true;
}

// Nothing is written until the checks pass, so on false the look and quad are as before. A sprite
// that moves but stays out of view has no quad before or after: its look is replaced and the
// result is true.
bool SpritePass::Patch(size_t index, const Look& look, const CameraView& view) {
    Look& kept = looks_[index];
    if (SameBytes(look, kept)) return true;
    Vertex corners[4];
    const bool visible = look.shown && MakeQuad(look.toPixels, look.local, look.uv, look.color, view.map.visible, corners);
    if (look.renderer != kept.renderer || visible != (quads_[index] >= 0) || (visible && look.texture != kept.texture))
        return false;
    if (visible) batch_.SetQuad(static_cast<size_t>(quads_[index]), corners);
    kept = look;
    return true;
}

bool SpritePass::FindEdits(const std::vector<SortedSprite>& sprites, uint64_t drawnVersion, const SpriteEdits& given) {
    size_t net = looks_.size();
    // The sizes must add up as well: 5 sprites kept, 2 removed and 3 inserted make 6. A passing
    // dip below zero wraps around and comes back, as the arithmetic is unsigned.
    for (const SpriteEdit& e : given.edits) net = net - e.removed + e.inserted;
    if (given.fromVersion != drawnVersion || net != sprites.size()) return Diff(sprites);
    edits_ = given.edits;  // what does not match is found by the comparison that follows
    return true;
}

bool SpritePass::Diff(const std::vector<SortedSprite>& sprites) {
    // Both lists in drawing order: walk them side by side, and where they part, look a little
    // ahead for the sprite of the other list (a column of squares came, or some went). Any way
    // of getting from one list to the other draws right, so a guess only costs time.
    constexpr size_t kLookAhead = 1024, kMaxGuesses = 64;
    const size_t kept = looks_.size(), now = sprites.size();
    edits_.clear();
    size_t i = 0, j = 0, guesses = 0;
    // Records an edit at the current places and steps past it, widening the last edit when the two
    // touch: two replacements in a row become one edit of 2 removed and 2 inserted.
    const auto note = [&](size_t removed, size_t inserted) {
        if (!edits_.empty() && edits_.back().at + edits_.back().removed == i && edits_.back().newAt + edits_.back().inserted == j) {
            edits_.back().removed += removed;
            edits_.back().inserted += inserted;
        } else {
            edits_.push_back({i, removed, j, inserted});
        }
        i += removed;
        j += inserted;
    };
    // With A B kept and A X Y B now, the walk parts at place 1, finds B two further on and notes
    // at 1, removed 0, newAt 1, inserted 2.
    while (i < kept && j < now) {
        if (looks_[i].renderer == sprites[j].renderer) {
            ++i, ++j;
            continue;
        }
        if (++guesses > kMaxGuesses) return false;
        size_t ahead = 1;
        while (ahead <= kLookAhead && j + ahead < now && sprites[j + ahead].renderer != looks_[i].renderer) ++ahead;
        // The search also ends by passing the limit or the list's end, so both are tested again
        // before the place is used.
        if (j + ahead < now && ahead <= kLookAhead) {
            note(0, ahead);
            continue;
        }
        ahead = 1;
        while (ahead <= kLookAhead && i + ahead < kept && looks_[i + ahead].renderer != sprites[j].renderer) ++ahead;
        if (i + ahead < kept && ahead <= kLookAhead)
            note(ahead, 0);
        else
            note(1, 1);  // one in place of another
    }
    if (i < kept || j < now) note(kept - i, now - j);
    size_t changed = 0;
    for (const SpriteEdit& e : edits_) changed += e.removed + e.inserted;
    // Past this the caller emits everything instead; for 100 sprites now, 66 changes still pass
    // and 67 do not.
    return changed <= now / 2 + 16;
}

// Needs at least one edit, in list order, since the numbering at the end starts from the first.
void SpritePass::ApplyEdits(const std::vector<SortedSprite>& sprites, const CameraView& view) {
    // From the last change back, so the kept positions before each change still hold.
    const auto quadBefore = [&](size_t at) {
        // Gives how many quads come before the place, from the nearest drawn sprite ahead of it:
        // with quad numbers 0, −1, 1, place 2 gives 1.
        while (at > 0)
            if (quads_[--at] >= 0) return static_cast<size_t>(quads_[at]) + 1;
        return size_t{0};
    };
    for (auto e = edits_.rbegin(); e != edits_.rend(); ++e) {
        const size_t quad = quadBefore(e->at);
        size_t removedQuads = 0;
        for (size_t k = e->at; k < e->at + e->removed; ++k) removedQuads += quads_[k] >= 0;
        block_.Rewrite();
        newLooks_.clear();
        newQuads_.clear();
        LookMaker maker(view);
        for (size_t k = e->newAt; k < e->newAt + e->inserted; ++k) {
            newLooks_.push_back(maker.Of(*sprites[k].renderer, static_cast<uint32_t>(k)));
            newQuads_.push_back(Emit(block_, newLooks_.back(), view) ? 0 : -1);  // numbered below
        }
        block_.Finish();
        batch_.Splice(quad, removedQuads, block_);
        const auto at = static_cast<ptrdiff_t>(e->at), removed = static_cast<ptrdiff_t>(e->removed);
        looks_.erase(looks_.begin() + at, looks_.begin() + at + removed);
        looks_.insert(looks_.begin() + at, newLooks_.begin(), newLooks_.end());
        quads_.erase(quads_.begin() + at, quads_.begin() + at + removed);
        quads_.insert(quads_.begin() + at, newQuads_.begin(), newQuads_.end());
        if (!inputs_.empty()) {  // the sprites that came have theirs learnt by the comparison that follows
            inputs_.erase(inputs_.begin() + at, inputs_.begin() + at + removed);
            // Empty inputs name no renderer, so Match fails for them and Draw's loop fills them
            // in.
            inputs_.insert(inputs_.begin() + at, newQuads_.size(), Inputs{});
        }
    }
    // Number the quads again from the first change on (a new sprite that is not seen has none).
    const size_t first = edits_.front().newAt;
    int32_t next = static_cast<int32_t>(quadBefore(first));
    for (size_t k = first; k < quads_.size(); ++k)
        if (quads_[k] >= 0) quads_[k] = next++;
}

void SpritePass::ReserveMore(size_t sprites) {
    batch_.Reserve(batch_.QuadCount() + sprites);
    looks_.reserve(looks_.size() + sprites);
    quads_.reserve(quads_.size() + sprites);
    inputs_.reserve(inputs_.size() + sprites);
}

bool SpritePass::Emit(QuadBatch& batch, const Look& look, const CameraView& view) {
    return look.shown &&
           EmitQuad(batch, look.texture, look.toPixels, look.local, look.uv, look.color, view.map.visible, view.map.clip);
}

void SpritePass::EmitAll(const std::vector<SortedSprite>& sprites, const CameraView& view) {
    looks_.resize(sprites.size());
    quads_.resize(sprites.size());
    inputs_.resize(sprites.size());
    runs_.clear();
    batch_.Rewrite();
    LookMaker maker(view);
    int32_t quads = 0;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const SpriteRenderer& renderer = *sprites[i].renderer;
        // The runs and inputs learnt as the next frame's comparison walks them, so that frame
        // works out no look of a sprite that stayed as it was (the frame after a camera's move).
        if (maker.Follow(renderer, static_cast<uint32_t>(i))) runs_.push_back(maker.run);
        inputs_[i] = Inputs::Of(renderer);
        // Of returns early for hidden sprites without following them, which is why the run is
        // entered separately above: Draw's loop does so too, and the runs must line up.
        const Look& look = looks_[i] = maker.Of(renderer, static_cast<uint32_t>(i));
        // A quad's number is its place in the batch, so the count moves on just for sprites drawn:
        // drawn, hidden, drawn gives 0, −1, 1.
        quads_[i] = Emit(batch_, look, view) ? quads++ : -1;
    }
    batch_.Finish();
}

}  // namespace engine
