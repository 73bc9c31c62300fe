/*
 * Gives a media test a folder named after the test and the process id, emptied on creation and
 * deleted with the object.
 */
#pragma once
// A folder of its own for one test, removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <string>

class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("pd-media-" + name + "-" + std::to_string(getpid()))) {
        // Clears leftovers from an earlier process with the same id.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    std::string Path() const { return path_.string(); }
    std::string operator/(const std::string& child) const { return (path_ / child).string(); }

private:
    std::filesystem::path path_;
};
