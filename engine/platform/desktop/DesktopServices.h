#pragma once
// The desktop set of platform services: libcurl for HTTP, the Secret Service for credentials,
// the user's data folder for files and preferences.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct DesktopServicesOptions {
    /// Empty: the desktop default folder.
    std::filesystem::path dataDir;
    bool developmentRun = false;

    /// Picks out "--data-dir PATH" (or "--data-dir=PATH") and "--development"; other arguments
    /// are left to the program. An error text when an option is malformed.
    static DesktopServicesOptions FromArguments(const std::vector<std::string>& arguments,
                                                std::string* error = nullptr);
};

class DesktopServices {
public:
    /// Installs the desktop services into engine::Services.
    static void Install(const DesktopServicesOptions& options);
};

}  // namespace engine
