#pragma once
// The progress record that goes to the save file and the cloud slot; its JSON form is the file format.
#include <vector>

struct SavableData {
    std::vector<bool> levelsAreFinished;
    bool offenderWasSelected = false;
    bool bonusIntroWasPlayed = false;

    bool operator==(const SavableData&) const = default;

    template <class V>
    void Fields(V& v) {
        v("levelsAreFinished", levelsAreFinished);
        v("offenderWasSelected", offenderWasSelected);
        v("bonusIntroWasPlayed", bonusIntroWasPlayed);
    }
};
