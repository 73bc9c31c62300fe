#pragma once
// No window and no sound device: for tests, scenarios and benchmarks.
#include "engine/host/Backend.h"

namespace engine {

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(Vec2i size = {1920, 1080}) : size_(size) {}
    Vec2i ScreenSize() const override { return size_; }
    void SetScreenSize(Vec2i size) { size_ = size; }
    float PixelsPerMillimetre() const override { return density_; }
    /// Stands in for a screen of another density (a phone's is about four times a monitor's).
    void SetPixelsPerMillimetre(float density) { density_ = density; }
    void PumpEvents(std::vector<InputEvent>&) override {}
    void Render(const DrawList& list) override { lastQuadCount_ = list.QuadCount(); }
    bool ReadPixels(PixelImage&) override { return false; }
    AudioDevice& Audio() override { return silent_; }
    double Seconds() const override { return 0; }
    size_t LastQuadCount() const { return lastQuadCount_; }

private:
    Vec2i size_;
    float density_ = Backend::PixelsPerMillimetre();
    SilentAudioDevice silent_;
    size_t lastQuadCount_ = 0;
};

}  // namespace engine
