#pragma once
// A world on the headless back end with a driver: what tests and scenarios run on.
#include "engine/core/World.h"
#include "engine/host/DefaultSystems.h"
#include "engine/host/Driver.h"
#include "engine/platform/headless/HeadlessBackend.h"

namespace engine {

namespace detail {
// Built before the driver that binds them (base-from-member).
struct HeadlessWorld {
    explicit HeadlessWorld(Vec2i screen) : backend(screen) { InstallDefaultSystems(world); }
    World world;
    HeadlessBackend backend;
};
}  // namespace detail

class TestHost : private detail::HeadlessWorld, public Driver {
public:
    explicit TestHost(Vec2i screen = {1920, 1080}, double step = 1.0 / 60)
        : detail::HeadlessWorld(screen), Driver(HeadlessWorld::world, HeadlessWorld::backend, step) {}

    using detail::HeadlessWorld::backend;
    using detail::HeadlessWorld::world;
};

}  // namespace engine
