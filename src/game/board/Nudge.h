#pragma once
// A nudge for a child who is stuck: after a while without a tap on the board the narrator gives a
// short hint and the selected colour's squares pulse once. At most once a minute, never over the
// narrator, never once the level is done.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BoardLook;
class ColorPalette;

class Nudge : public engine::Behaviour {
public:
    static constexpr double IdleSeconds = 20;
    static constexpr double LeastSecondsBetween = 60;

    engine::Ref<ColorPalette> palette;
    engine::Ref<BoardLook> look;

    void Update() override;
    int Count() const { return count_; }

private:
    bool LevelDone() const;
    double idleSince_ = -1;
    double lastNudge_ = -1;
    int count_ = 0;
};
