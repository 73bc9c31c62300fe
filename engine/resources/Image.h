#pragma once
// Pixels of a whole picture, RGBA8, top row first: frames read back from a back end, screenshots.
#include <cstdint>
#include <vector>

namespace engine {

struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

}  // namespace engine
