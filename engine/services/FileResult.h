#pragma once
// The outcome of a file operation: empty error text means it worked.
#include <string>

namespace engine {

struct FileResult {
    std::string error;

    static FileResult Ok() { return {}; }
    static FileResult Failed(std::string text) { return {std::move(text)}; }
    bool IsOk() const { return error.empty(); }
    explicit operator bool() const { return IsOk(); }
};

}  // namespace engine
