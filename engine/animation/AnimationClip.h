#pragma once
// Key-framed animation data: tracks of one property each on an object found by its child path
// from the animated object ("" is the object itself, "Panel/Title" a grandchild), linear keys,
// and events that name a handler at a time.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class AnimatedProperty {
    PositionX, PositionY, PositionZ,  // local position
    ScaleX, ScaleY, ScaleZ,           // local scale
    RotationZ,                        // degrees
    SizeX, SizeY,                     // UI rectangle size
    ColorR, ColorG, ColorB, ColorA,   // of the graphic or sprite renderer
    Alpha,                            // of the canvas group, else of the graphic or sprite renderer
    Active,                           // the object shown while the value is at least 0.5
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<Keyframe> keys;  // in time order
    /// The value at a time: linear between keys, held before the first and after the last;
    /// Active steps instead of blending.
    float Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string handler;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    AnimationTrack& AddTrack(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);
    /// Four tracks (red, green, blue, alpha) from colour keys.
    void AddColor(const std::string& path, const std::vector<std::pair<float, Color>>& keys);
    /// Local position x and y from keys.
    void AddPosition(const std::string& path, const std::vector<std::pair<float, Vec2>>& keys);
    /// Local scale x and y from keys.
    void AddScale(const std::string& path, const std::vector<std::pair<float, Vec2>>& keys);
    void AddEvent(float time, std::string handler);
};

}  // namespace engine
