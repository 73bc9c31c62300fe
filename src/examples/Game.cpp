/*
 * Looks up the scene's fade cover and safe frame once on waking, fades the cover out at the start
 * when one was found, then scales its own object to the frame on each update.
 */
#include "examples/Game.h"

#include "core/SceneSearch.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "examples/Examples.h"

namespace Game {

using Orvane::Transition::Transition;

void Game::Awake() {
    transition = Orvane::Core::FindInScene<Transition>(gameObject.GetScene());
    safeFrame = Orvane::Core::FindInScene<Orvane::SafeFrame::SafeFrame>(gameObject.GetScene());
}

void Game::Start() {
    if (Transition* fade = transition.Get())
        fade->Fade(Transition::Type::Out, [] { engine::Log::Info("Transition Fade Out Scene Game Complete"); });
}

void Game::Update() { ScaleToSafeFrame(transform, safeFrame.Get()); }

}  // namespace Game
