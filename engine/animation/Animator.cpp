/*
 * Plays animation clips on an object and its children. Play looks a state up in the controller,
 * keeps its clip alive, resolves the track paths once through Bind and applies the first pose;
 * Advance then moves the time, writes the pose and fires the events passed. Bindings and clip
 * tracks are matched by index. Event handlers may destroy, disable or restart the player, so
 * FireEvents tells Advance whether it may go on.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // fixed steps accumulate rounding; a key time is reached within it

EnabledList<Animator>& Enabled() { return World::Current().Local<EnabledList<Animator>>(); }

// The object at a child path ("A/B"), inactive ones included; null when a name is missing.
GameObject* FindPath(GameObject& root, const std::string& path) {
    // Takes one name per pass: for "A/B" the slash is at 1, then at the path's end, 3, and begin
    // becomes 4, which ends the loop. An empty path gives the root itself, and among children of
    // the same name the first wins.
    GameObject* at = &root;
    size_t begin = 0;
    while (at && begin < path.size()) {
        const size_t slash = std::min(path.find('/', begin), path.size());
        const std::string_view name(path.data() + begin, slash - begin);
        GameObject* next = nullptr;
        for (const auto& child : at->transform.ChildrenStorage())
            if (child->name == name) {
                next = child.get();
                break;
            }
        at = next;
        begin = slash + 1;
    }
    return at;
}

// The default covers both ColorA and Alpha, so an Alpha track without a canvas group writes the
// colour's alpha.
float Color::*Channel(AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::ColorR: return &Color::r;
        case AnimatedProperty::ColorG: return &Color::g;
        case AnimatedProperty::ColorB: return &Color::b;
        default: return &Color::a;
    }
}
}  // namespace

void AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
    states.emplace_back(std::move(name), std::move(clip));
}

// The first state of a name wins. The pointer is borrowed, so Play takes a share of the ownership
// itself.
const AnimationClip* AnimatorController::Find(const std::string& name) const {
    for (const auto& [stateName, clip] : states)
        if (stateName == name) return clip.get();
    return nullptr;
}

std::vector<Animator*> Animator::AllEnabled() { return Enabled().Items(); }

void Animator::OnEnable() {
    Enabled().Add(*this);
    if (controller && !controller->defaultState.empty()) Play(controller->defaultState);
}

void Animator::OnDisable() {
    Enabled().Remove(*this);
    // The clip, state name and times stay, so IsInState still answers for the last state, while
    // Advance does nothing until the next Play.
    playing_ = false;
}

bool Animator::Play(const std::string& stateName) {
    const AnimationClip* clip = controller ? controller->Find(stateName) : nullptr;
    // An unknown name leaves the state that is already running untouched.
    if (!clip) {
        Log::Warning("Animator on " + gameObject.name + " has no state " + stateName);
        return false;
    }
    // Shares ownership of the clip, so clip_ stays valid even if the controller later drops the
    // state.
    for (const auto& [name, owner] : controller->states)
        if (owner.get() == clip) clipOwner_ = owner;
    clip_ = clip;
    state_ = stateName;
    time_ = totalTime_ = 0;
    // Below zero, so that an event at time 0 counts as not yet passed and fires on the first
    // Advance.
    eventCursor_ = -1;
    playing_ = true;
    // Lets a FireEvents call still on the stack notice the restart, even when the same state is
    // played again.
    ++playSerial_;
    Bind();
    ApplyPose(0);
    return true;
}

float Animator::NormalizedTime() const {
    // Without a usable length there is no ratio: 0 while playing, otherwise 1. For a looping clip
    // of 2 s, 5 s of play gives 2.5.
    if (!clip_ || clip_->length <= 0) return playing_ ? 0.f : 1.f;
    return static_cast<float>(totalTime_ / clip_->length);
}

void Animator::Bind() {
    bindings_.clear();
    for (const AnimationTrack& track : clip_->tracks) {
        Binding b;
        if (GameObject* target = FindPath(gameObject, track.path)) {
            b.object = target;
            b.graphic = target->GetComponent<Graphic>();
            b.sprite = target->GetComponent<SpriteRenderer>();
            b.group = target->GetComponent<CanvasGroup>();
        } else {
            Log::Warning("Animation " + clip_->name + " on " + gameObject.name + " misses the object " + track.path);
        }
        // A missing object still gets an empty binding, or the later tracks would be paired with
        // the wrong objects.
        bindings_.push_back(std::move(b));
    }
}

void Animator::ApplyPose(float time) {
    for (size_t i = 0; i < clip_->tracks.size() && i < bindings_.size(); ++i) {
        const AnimationTrack& track = clip_->tracks[i];
        const Binding& b = bindings_[i];
        GameObject* object = b.object.Get();
        // A track without keys evaluates to 0; writing that would, for example, collapse a scale.
        if (!object || track.keys.empty()) continue;
        const float v = track.Evaluate(time);
        Transform& t = object->transform;
        switch (track.property) {
            case AnimatedProperty::PositionX: t.localPosition.Set(&Vec3::x, v); break;
            case AnimatedProperty::PositionY: t.localPosition.Set(&Vec3::y, v); break;
            case AnimatedProperty::PositionZ: t.localPosition.Set(&Vec3::z, v); break;
            case AnimatedProperty::ScaleX: t.localScale.Set(&Vec3::x, v); break;
            case AnimatedProperty::ScaleY: t.localScale.Set(&Vec3::y, v); break;
            case AnimatedProperty::ScaleZ: t.localScale.Set(&Vec3::z, v); break;
            case AnimatedProperty::RotationZ: t.localRotation = v; break;
            case AnimatedProperty::SizeX: t.sizeDelta.Set(&Vec2::x, v); break;
            case AnimatedProperty::SizeY: t.sizeDelta.Set(&Vec2::y, v); break;
            case AnimatedProperty::Active: object->SetActive(v >= 0.5f); break;
            case AnimatedProperty::Alpha:
                if (CanvasGroup* group = b.group.Get()) {
                    group->alpha = v;
                    break;
                }
                [[fallthrough]];
            case AnimatedProperty::ColorR:
            case AnimatedProperty::ColorG:
            case AnimatedProperty::ColorB:
            case AnimatedProperty::ColorA:
                if (Graphic* g = b.graphic.Get()) g->color.Set(Channel(track.property), v);
                else if (SpriteRenderer* s = b.sprite.Get()) s->color.Set(Channel(track.property), v);
                break;
        }
    }
}

bool Animator::FireEvents(float upTo) {
    const uint64_t serial = playSerial_;
    Ref<Animator> self(this);
    for (const AnimationEvent& e : clip_->events) {
        if (e.time <= eventCursor_ || e.time > upTo + kTimeEpsilon) continue;
        eventCursor_ = e.time;
        Ref<GameObject> owner(&gameObject);
        for (Behaviour* b : gameObject.GetComponents<Behaviour>()) {
            Ref<Behaviour> alive(b);
            if (alive && b->IsActiveAndEnabled()) b->OnAnimationEvent(e.handler);
            // Checked after each handler, with self first: once the player is destroyed, its
            // members must not be read. Returning here also leaves the event loop before it
            // touches a clip that a new Play may have released.
            if (!self || !owner || playSerial_ != serial || !IsActiveAndEnabled()) return false;
        }
    }
    // Events let in early by the margin count as passed, and the maximum keeps the cursor from
    // moving back.
    eventCursor_ = std::max<double>(eventCursor_, upTo + kTimeEpsilon);
    return true;
}

void Animator::Advance(double deltaTime) {
    if (!playing_ || !clip_) return;
    const double step = deltaTime * speed;
    totalTime_ += step;
    time_ += step;
    const float length = clip_->length;
    if (clip_->loop && length > 0) {
        // One pass per clip end reached, so a long step skips no loop. With length 1, a time of
        // 2.2 wraps to 1.2 and then 0.2, each time showing the end pose and firing the remaining
        // events first.
        while (time_ + kTimeEpsilon >= length) {
            ApplyPose(length);
            if (!FireEvents(length)) return;
            // The margin may wrap slightly early, which would leave a tiny negative time.
            time_ = std::max(0.0, time_ - length);
            // Reopens the events from time 0 for the new loop.
            eventCursor_ = -1;
        }
        ApplyPose(static_cast<float>(time_));
        FireEvents(static_cast<float>(time_));
        return;
    }
    const float at = static_cast<float>(std::min<double>(time_, std::max(length, 0.f)));
    ApplyPose(at);
    // Cleared before the events fire, so a handler at the end sees the player as stopped, and a
    // Play it calls is not undone afterwards.
    if (time_ + kTimeEpsilon >= length) playing_ = false;
    FireEvents(at);
}

}  // namespace engine
