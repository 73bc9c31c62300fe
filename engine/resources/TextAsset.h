#pragma once
// A text file from the assets: its name (the file stem) and its UTF-8 content.
#include <string>

namespace engine {

struct TextAsset {
    std::string name;
    std::string text;
};

}  // namespace engine
