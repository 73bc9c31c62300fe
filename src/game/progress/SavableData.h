#pragma once
// The progress record that goes to the save file and the cloud slot; its JSON form is the file format.
#include <string>
#include <vector>

/// A level left half-painted: which of its squares are painted, on which board, and the buckets left.
struct LevelInProgress {
    int level = -1;
    std::string image;
    /// Tells whether the level's image is still the one it was painted on.
    std::string board;
    /// One hex digit per four squares in board order, the first square in the digit's highest bit.
    std::string painted;
    int bucketLeft = 0;

    bool operator==(const LevelInProgress&) const = default;

    template <class V>
    void Fields(V& v) {
        v("level", level);
        v("image", image);
        v("board", board);
        v("painted", painted);
        v("bucketLeft", bucketLeft);
    }
};

struct SavableData {
    std::vector<bool> levelsAreFinished;
    bool offenderWasSelected = false;
    bool bonusIntroWasPlayed = false;
    /// Added after the first three keys, which stay as they were, so older files still load and an
    /// older build, ignoring the key, still reads a newer file.
    std::vector<LevelInProgress> levelsInProgress;

    bool operator==(const SavableData&) const = default;

    template <class V>
    void Fields(V& v) {
        v("levelsAreFinished", levelsAreFinished);
        v("offenderWasSelected", offenderWasSelected);
        v("bonusIntroWasPlayed", bonusIntroWasPlayed);
        // Written only while a level is half-painted: otherwise the text is exactly the old one.
        if (V::writes && levelsInProgress.empty()) return;
        v("levelsInProgress", levelsInProgress);
    }
};
