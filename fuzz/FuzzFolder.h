#pragma once
// A data folder for one fuzzer run, in memory where the machine has a memory file system (writes
// flush to disk, and a million of them should not wear it), emptied before each input.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class FuzzFolder {
public:
    FuzzFolder() {
        std::error_code error;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "pd-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~FuzzFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    void Empty() const {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(path_, error))
            std::filesystem::remove_all(entry.path(), error);
    }

private:
    std::filesystem::path path_;
};

/// Stops the run as a finding, with the reason on the error stream.
[[noreturn]] inline void Finding(const char* what) {
    ::write(2, what, std::char_traits<char>::length(what));
    ::write(2, "\n", 1);
    std::abort();
}
