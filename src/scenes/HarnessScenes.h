#pragma once
// The developer harness's own build list: the core's scene, "Examples" (the gateway tests),
// "Game" (framing and fades), and "Controller" (the input kit at work).
#include <memory>
#include <string>

#include "core/ApplicationConfig.h"
#include "engine/core/World.h"

namespace HarnessScenes {

inline constexpr const char* Opening = "0 Harness";
inline constexpr const char* Examples = "Examples";
inline constexpr const char* Game = "Game";
inline constexpr const char* Controller = "Controller";

/// The test player the harness signs in with (from the local gateway's seed).
struct TestPlayer {
    std::string user;
    std::string pass;
};

/// `config` null: the shipped configuration asset.
void RegisterHarnessScenes(engine::World& world, const TestPlayer& player,
                           std::shared_ptr<Orvane::Core::ApplicationConfig> config = nullptr);

}  // namespace HarnessScenes
