/*
 * Turns command-line arguments into desktop options and, from these, fills the engine's service
 * slots. The data folder is settled first, then locked, and the data service is installed whether
 * or not that worked. HTTP and secrets follow, and neither depends on the folder.
 */
#include "engine/platform/desktop/DesktopServices.h"

#include "engine/log/Log.h"
#include "engine/platform/curl/CurlHttpClient.h"
#include "engine/platform/libsecret/LibSecretBackend.h"
#include "engine/services/Platform.h"
#include "engine/services/Services.h"

namespace engine {

DesktopServicesOptions DesktopServicesOptions::FromArguments(
    const std::vector<std::string>& arguments, std::string* error) {
    constexpr std::string_view dataDirOption = "--data-dir";
    DesktopServicesOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (argument == "--development") {
            options.developmentRun = true;
        } else if (argument == dataDirOption) {
            if (i + 1 < arguments.size()) {
                // Advancing i consumes the path, so a folder named like an option is not parsed as
                // one.
                options.dataDir = arguments[++i];
            } else if (error) {
                *error = "--data-dir needs a folder";
            }
        } else if (argument.starts_with(std::string(dataDirOption) + "=")) {
            // The option is 10 characters and "=" one more, so "--data-dir=/tmp/x" is cut at 11
            // and leaves "/tmp/x".
            options.dataDir = std::string(argument.substr(dataDirOption.size() + 1));
            if (options.dataDir.empty() && error) {
                *error = "--data-dir needs a folder";
            }
        }
    }
    // Fixed now, so a later change of the working folder cannot move it.
    if (!options.dataDir.empty() && options.dataDir.is_relative()) {
        options.dataDir = std::filesystem::absolute(options.dataDir);
    }
    return options;
}

void DesktopServices::Install(const DesktopServicesOptions& options) {
    Platform::SetDevelopmentRun(options.developmentRun);
    std::filesystem::path folder =
        options.dataDir.empty() ? PersistentData::DesktopDefaultFolder() : options.dataDir;
    auto data = std::make_unique<PersistentData>(folder);
    // With no folder there is nothing to lock, so Lock is called only in the other branch; either
    // failure is logged and start-up goes on.
    if (folder.empty()) {
        Log::Error("No data folder: neither XDG_DATA_HOME nor HOME is set; use --data-dir");
    } else if (FileResult locked = data->Lock(); !locked) {
        // Two games writing one folder would undo each other's progress; this one only reads.
        Log::Error("Progress and settings are not saved: " + locked.error);
    }
    Services::SetData(std::move(data));
    Services::SetHttp(std::make_unique<CurlHttpClient>());
    Services::SetSecrets(CreateLibSecretStore());
}

}  // namespace engine
