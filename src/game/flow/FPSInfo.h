#pragma once
// A frame-rate readout on a text label, refreshed every 0.3 s.
#include "engine/core/Component.h"

class FPSInfo : public engine::Behaviour {
public:
    static constexpr double RefreshSeconds = 0.3;
    void Start() override;

private:
    engine::Task Refresh();
};
