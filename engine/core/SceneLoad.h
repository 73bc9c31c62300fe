#pragma once
// An asynchronous scene load in single mode.
#include "engine/core/AsyncOperation.h"

namespace engine {

class SceneLoad final : public AsyncOperation {
public:
    explicit SceneLoad(int buildIndex) : buildIndex_(buildIndex) {}
    bool IsDone() const override { return done_; }
    float Progress() const { return done_ ? 1.f : (ready_ ? 0.9f : 0.f); }
    int BuildIndex() const { return buildIndex_; }

private:
    friend class SceneLoader;
    int buildIndex_;
    bool ready_ = false;  // loaded in the background; activates at the next frame's start
    bool done_ = false;
};

}  // namespace engine
