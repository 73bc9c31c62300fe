#include "engine/platform/PlatformServices.h"
#include "engine/platform/web/WebMainLoop.h"
#include "engine/platform/web/WebServices.h"

namespace engine {

// The browser's storage has one place; a data folder given on a command line does not apply.
void InstallPlatformServices(const PlatformServicesOptions& options) {
    WebServicesOptions web;
    web.developmentRun = options.developmentRun;
    WebServices::Install(web);
}

void RunPlatformFrames(Application& application, long long, double) {
    RunWebMainLoop(application);
}

}  // namespace engine
