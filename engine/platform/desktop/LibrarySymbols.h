#pragma once
// A shared library opened when it is first needed rather than at start, and the functions taken
// from it: the start of the program, and so its first frame, does not wait for it and all it
// brings. Opened once and kept for the rest of the run.
#include <bit>
#include <optional>
#include <string>

namespace engine {

class LibrarySymbols {
public:
    /// Opens the library by its file name (its ABI version's soname).
    explicit LibrarySymbols(const char* file);

    /// Points `function` at the library's function `name`; a missing one is remembered in Error().
    template <class F>
    void Find(const char* name, F*& function) {
        function = std::bit_cast<F*>(Address(name));
    }

    /// Empty when the library opened and every function asked for was found; else what failed first.
    const std::string& Error() const { return error_; }

private:
    void* Address(const char* name);

    void* handle_ = nullptr;
    std::string error_;
};

/// A library's table of functions once opened, or why it could not be.
template <class Functions>
struct OpenedLibrary {
    std::optional<Functions> functions;
    std::string error;

    const Functions* Get(std::string& why) const {
        why = error;
        return functions ? &*functions : nullptr;
    }
};

}  // namespace engine
