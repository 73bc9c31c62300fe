/*
 * Creates a uniquely named folder for a test and deletes it with its contents when the object goes
 * out of scope.
 */
#pragma once
// A fresh folder under the system's temporary folder (or another), removed with everything in it.
#include <filesystem>
#include <string>

#include <unistd.h>

class TempFolder {
public:
    explicit TempFolder(const std::filesystem::path& base = std::filesystem::temp_directory_path(),
                        const std::string& prefix = "pd-test-") {
        // mkdtemp replaces the six X characters in place, so it needs a writable string; the path
        // is built from it afterwards.
        std::string pattern = (base / (prefix + "XXXXXX")).string();
        path_ = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& child) const { return (path_ / child).string(); }

private:
    std::filesystem::path path_;
};
