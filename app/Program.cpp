/*
 * Builds the run that the options ask for and turns its outcome into an exit code. RunProgram sets
 * up the process-wide services and resources, then creates the back end, then the world, and
 * registers either the harness or the game's scenes. A script or the frame loop drives that world,
 * and a screenshot is taken before both are torn down. The world and back end sit in an inner
 * scope so that they are gone before the services are reset.
 */
#include "Program.h"

#include <memory>

#include "Checks.h"
#include "TestPlayerSeed.h"
#include "engine/core/World.h"
#include "engine/host/Application.h"
#include "engine/host/DefaultSystems.h"
#include "engine/log/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/resources/Resources.h"
#include "engine/services/Platform.h"
#include "engine/services/Services.h"
#include "game/board/DirectLevel.h"
#include "game/flow/SceneFlow.h"
#include "game/progress/GameData.h"
#include "scenes/BuildList.h"
#include "scenes/HarnessScenes.h"
#include "scenes/LevelTable.h"
#include "scenes/OpeningScene.h"

namespace {

// Null when the chosen kind of back end could not be made; the reason is logged here or in
// MakeHeadlessBackend.
std::unique_ptr<engine::Backend> MakeBackend(const AppOptions& o) {
    if (o.headless) return MakeHeadlessBackend({o.width, o.height});
    engine::SdlBackendSettings sdl;
    sdl.size = {o.width, o.height};
    sdl.fullscreen = o.fullscreen;
    std::string error;
    std::unique_ptr<engine::SdlBackend> backend = engine::SdlBackend::Create(sdl, &error);
    if (!backend) engine::Log::Error("No window: " + error);
    return backend;
}

// Yields nothing when the option is unset, as ParseCommandLine admits no other name; SetOverride
// then gets an empty optional.
std::optional<engine::RuntimePlatform> PlatformNamed(const std::string& name) {
    if (name == "web") return engine::RuntimePlatform::Web;
    if (name == "android") return engine::RuntimePlatform::Android;
    if (name == "desktop") return engine::RuntimePlatform::Desktop;
    return std::nullopt;
}

void RegisterHarness(engine::World& world, const AppOptions& o) {
    std::string error;
    const std::optional<HarnessScenes::TestPlayer> player = ReadTestPlayer(o.seed.empty() ? PD_SEED_FILE : o.seed, error);
    // Without the player the sign-in steps fail at the gateway; every other test still runs.
    if (!player) engine::Log::Warning("Harness: no test player (" + error + ")");
    std::shared_ptr<Orvane::Core::ApplicationConfig> config;
    // The configuration is loaded only for --gateway; otherwise, or when loading yields nothing, a
    // null config goes to the scenes.
    if (!o.gateway.empty() && (config = Orvane::Core::ApplicationConfig::LoadAsset())) {
        config->serverMobileAndEditor = Orvane::Core::TargetServer::Test;
        config->gateway.testHost = o.gateway;
    }
    HarnessScenes::RegisterHarnessScenes(world, player.value_or(HarnessScenes::TestPlayer{}), config);
}

bool OpenLevel(const AppOptions& o) {
    LevelOverride level;
    level.path = o.level;
    level.bucketCount = o.buckets;
    // FromHex runs only on a colour that was given, so a missing one keeps LevelOverride's
    // default.
    if ((!o.pixelColor.empty() && !engine::Color::FromHex(o.pixelColor.c_str(), level.pixelColor)) ||
        (!o.backgroundColor.empty() && !engine::Color::FromHex(o.backgroundColor.c_str(), level.backgroundColor))) {
        engine::Log::Error("Colours are written #RRGGBB or #RRGGBBAA");
        return false;
    }
    if (!OpenLevelDirectly(level)) return false;
    // A fresh story of the game's levels (the saved one stays untouched), so leaving the level goes
    // on to the level selection.
    GameData::Initialize(static_cast<int>(Levels().size()), BonusLevelCount());
    return engine::World::Current().Loader().LoadScene(SceneNames::Coloring);
}

}  // namespace

int RunProgram(const AppOptions& o) {
    engine::PlatformServicesOptions services;
    services.dataDir = o.dataDir;
    services.developmentRun = o.development;
    engine::InstallPlatformServices(services);
    engine::Platform::SetDevelopmentRun(o.development);
    engine::Platform::SetOverride(PlatformNamed(o.platform));
    engine::Resources::SetRoot(o.assetsDir.empty() ? PD_ASSETS_DIR : o.assetsDir);
    // Level images are pixel art: drawn sharp. Illustrations and interface art are smoothed.
    engine::Resources::SetPixelArtRule([](std::string_view path) {
        // Images/cat.png counts as pixel art; Images/UI/star.png and paths outside Images/ do not.
        return path.starts_with("Images/") && !path.starts_with("Images/Illustrations/") && !path.starts_with("Images/UI/");
    });

    // The harness and a directly opened level do not start with the opening scene, so its assets
    // are not fetched for them.
    if (!o.harness && o.level.empty()) {
        // Decoded on a worker while the window and its renderer take their time.
        const OpeningAssets first = OpeningSceneAssets();
        engine::Resources::Prefetch(first.textures, first.clips);
    }

    int exitCode = 0;
    {
        std::unique_ptr<engine::Backend> backend = MakeBackend(o);
        if (!backend) {
            // Without a renderer nothing can be drawn, whatever the reason SDL gives.
            engine::Services::Page().ReportStartFailure("no-drawing");
            return 1;
        }
        // Declared after the back end, so it is destroyed first, while the back end still exists.
        engine::World world;
        engine::InstallDefaultSystems(world);
        world.Tasks().AddPoller([] { engine::Services::PollAll(); });
        if (o.harness) RegisterHarness(world, o);
        else RegisterGameScenes(world);
        if (o.level.empty()) {
            world.Loader().LoadScene(0);
        } else if (!OpenLevel(o)) {
            return 1;
        }

        // A script takes the place of the frame loop: --frames is not read then.
        if (!o.script.empty()) {
            exitCode = RunScript(world, *backend, o.script) ? 0 : 1;
        } else {
            engine::Application application(world, *backend);
            // On the web this does not return: the browser drives the frames.
            engine::RunPlatformFrames(application, o.frames, o.headless ? 1.0 / 60 : 0);
        }
        // Runs after a failed script too, so the picture shows where the script stopped.
        if (!o.screenshot.empty()) {
            if (const std::string error = SaveScreenshot(*backend, o.screenshot); !error.empty()) {
                engine::Log::Error(error);
                // A failed write turns 0 into 1 and leaves a failing code as it is.
                exitCode = exitCode ? exitCode : 1;
            }
        }
    }
    engine::Services::Reset();
    return exitCode;
}
