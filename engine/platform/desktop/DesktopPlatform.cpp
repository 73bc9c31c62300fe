/*
 * Copies the general start-up options into the desktop ones and installs those services; the frame
 * loop is passed straight on to the application.
 */
#include "engine/platform/PlatformServices.h"
#include "engine/platform/desktop/DesktopServices.h"

namespace engine {

void InstallPlatformServices(const PlatformServicesOptions& options) {
    DesktopServicesOptions desktop;
    desktop.dataDir = options.dataDir;
    desktop.developmentRun = options.developmentRun;
    DesktopServices::Install(desktop);
}

void RunPlatformFrames(Application& application, long long maxFrames, double fixedStep) {
    application.Run(maxFrames, fixedStep);
}

}  // namespace engine
