#pragma once
// A data folder for one fuzzer run, in memory where the machine has a memory file system (writes
// flush to disk, and a million of them should not wear it), emptied before each input.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/TempFolder.h"

class FuzzFolder : public TempFolder {
public:
    FuzzFolder() : TempFolder(Base(), "pd-fuzz-") {
        if (Path().empty()) std::abort();
    }

    void Empty() const {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(Path(), error))
            std::filesystem::remove_all(entry.path(), error);
    }

private:
    static std::filesystem::path Base() {
        std::error_code error;
        return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                                : std::filesystem::temp_directory_path();
    }
};

/// Stops the run as a finding, with the reason on the error stream.
[[noreturn]] inline void Finding(const char* what) {
    ::write(2, what, std::char_traits<char>::length(what));
    ::write(2, "\n", 1);
    std::abort();
}
