#pragma once
// What a bench reports of its runs: the least and the middle value (the median is the upper one of
// an even count).
#include <algorithm>
#include <vector>

struct Figures {
    double min = 0, median = 0;
};

inline Figures FiguresOf(std::vector<double> runs) {
    if (runs.empty()) return {};
    std::sort(runs.begin(), runs.end());
    return {runs.front(), runs[runs.size() / 2]};
}
