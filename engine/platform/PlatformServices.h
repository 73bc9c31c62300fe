#pragma once
// What the platform this program was built for brings: its services and its frame loop. Each
// platform's services library defines these (desktop: curl, the Secret Service and the user's data
// folder; web: fetch, the browser's storage and the host page), so the program itself never asks
// which platform it is built for.
#include <filesystem>

#include "engine/host/Application.h"

namespace engine {

struct PlatformServicesOptions {
    /// Empty: the platform's own data folder.
    std::filesystem::path dataDir;
    bool developmentRun = false;
};

/// Installs the platform's services into engine::Services.
void InstallPlatformServices(const PlatformServicesOptions& options);

/// Runs the application's frames: on the desktop maxFrames of them (0: until it quits), each
/// fixedStep seconds long (0: real time); on the web the browser's display frames, and it does not
/// return.
void RunPlatformFrames(Application& application, long long maxFrames, double fixedStep);

}  // namespace engine
