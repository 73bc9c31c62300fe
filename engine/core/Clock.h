#pragma once
// A world's clock: scaled and unscaled time in seconds, the last frame's step, the frame count.
namespace engine {

class Clock {
public:
    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    double DeltaTime() const { return deltaTime_; }
    double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double TimeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
    long long FrameCount() const { return frameCount_; }

    /// The first step of a frame.
    void Tick(double frameSeconds) {
        ++frameCount_;
        unscaledDeltaTime_ = frameSeconds;
        deltaTime_ = frameSeconds * timeScale_;
        unscaledTime_ += unscaledDeltaTime_;
        time_ += deltaTime_;
    }

private:
    double time_ = 0, unscaledTime_ = 0, deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    long long frameCount_ = 0;
};

}  // namespace engine
