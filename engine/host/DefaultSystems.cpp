#include "engine/host/DefaultSystems.h"

#include <memory>

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/host/Driver.h"
#include "engine/physics/WorldClickSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

namespace engine {

// Order matters: systems take their turn in each frame step in the order added.
void InstallDefaultSystems(World& world) {
    world.AddSystem(std::make_unique<UiSystem>());
    world.AddSystem(std::make_unique<WorldClickSystem>());
    world.AddSystem(std::make_unique<AnimationSystem>());
    world.AddSystem(std::make_unique<AudioSystem>());
    auto render = std::make_unique<RenderSystem>();
    render->AddLayer(std::make_unique<CanvasLayer>());
    world.AddSystem(std::move(render));
    // Tapping a named UI element presses the centre of its rectangle on the screen.
    Driver::SetScreenRectResolver([](const GameObject& object, Rect& out) {
        return World::HasCurrent() && UiTree::ScreenRectOf(object, World::Current().ScreenSize(), out);
    });
}

}  // namespace engine
