#pragma once
// Keeps a half-painted level: its painted squares and the buckets left go into the progress
// record as the child paints (a checkpoint a second after a change, so closing the program or the
// browser tab loses little) and when the level is left; opening the level again shows them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ColorPalette;

class LevelKeeper : public engine::Behaviour {
public:
    static constexpr double CheckpointSeconds = 1.0;

    engine::Ref<ColorPalette> palette;

    /// Paints what was kept for the current level into the board's model and the squares (the
    /// generator's children) before the palette is built; a record for another image is dropped.
    void Restore();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool Changed() const;
    void Keep(bool leaving);
    // The level this board shows, taken when it opens: the progress model may name the next one
    // by the time this board leaves.
    int level_ = -1;
    std::string image_;
    int allowance_ = 0;
    int savedRest_ = -1;
    int savedBuckets_ = -1;
    double changedAt_ = -1;
};
