/*
 * Builds key-framed tracks and samples them at a given time. AddColor, AddPosition and AddScale
 * split their keys into one scalar track per component and hand each to AddTrack, which sorts it.
 * Evaluate depends on that order, since it finds the keys around a time by binary search.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace engine {

float AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave only times strictly between the first and last key, so next is not
    // the end and has a key before it. With keys at 0, 1 and 3, time 1 picks the key at 3 as next
    // and the key at 1 as a.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (property == AnimatedProperty::Active) return a.value;
    const float span = b.time - a.time;
    // Keys (1, 10) and (3, 20) at time 1.5 give 10 + 10 × 0.5 / 2 = 12.5.
    return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
}

AnimationTrack& AnimationClip::AddTrack(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
    // Stable, so two keys at the same time keep their given order and make a jump between their
    // values.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    tracks.push_back({std::move(path), property, std::move(keys)});
    // The reference holds until another track is added, which may move the vector's storage.
    return tracks.back();
}

void AnimationClip::AddColor(const std::string& path, const std::vector<std::pair<float, Color>>& keys) {
    std::vector<Keyframe> r, g, b, a;
    for (const auto& [t, c] : keys) {
        r.push_back({t, c.r});
        g.push_back({t, c.g});
        b.push_back({t, c.b});
        a.push_back({t, c.a});
    }
    AddTrack(path, AnimatedProperty::ColorR, std::move(r));
    AddTrack(path, AnimatedProperty::ColorG, std::move(g));
    AddTrack(path, AnimatedProperty::ColorB, std::move(b));
    AddTrack(path, AnimatedProperty::ColorA, std::move(a));
}

void AnimationClip::AddPosition(const std::string& path, const std::vector<std::pair<float, Vec2>>& keys) {
    std::vector<Keyframe> x, y;
    for (const auto& [t, p] : keys) {
        x.push_back({t, p.x});
        y.push_back({t, p.y});
    }
    AddTrack(path, AnimatedProperty::PositionX, std::move(x));
    AddTrack(path, AnimatedProperty::PositionY, std::move(y));
}

void AnimationClip::AddScale(const std::string& path, const std::vector<std::pair<float, Vec2>>& keys) {
    std::vector<Keyframe> x, y;
    for (const auto& [t, s] : keys) {
        x.push_back({t, s.x});
        y.push_back({t, s.y});
    }
    AddTrack(path, AnimatedProperty::ScaleX, std::move(x));
    AddTrack(path, AnimatedProperty::ScaleY, std::move(y));
}

void AnimationClip::AddEvent(float time, std::string handler) {
    events.push_back({time, std::move(handler)});
    std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace engine
