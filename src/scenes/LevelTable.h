#pragma once
// The levels and suspects of the game, as the assets list them ("Data/levels.json",
// "Data/suspects.json"): what the level buttons, the save manager and the suspect line-up show.
#include <string>
#include <vector>

#include "engine/math/Vector.h"

struct LevelEntry {
    int id = 0;
    std::string image;
    bool bonus = false;
    engine::Color pixelColor = engine::Color::White();
    engine::Color backgroundColor{0.5f, 0.5f, 0.5f, 1};
    int bucketCount = 0;
};

struct SuspectEntry {
    std::string id;
    int levelId = 0;
    std::string name;
    std::string card;  // under "Images/"
};

struct SuspectLineUp {
    std::vector<SuspectEntry> suspects;
    int offenderLevelId = -1;
};

/// Every level in id order; empty (and an error line) when the list is missing or broken.
const std::vector<LevelEntry>& Levels();
int BonusLevelCount();
const SuspectLineUp& Suspects();
