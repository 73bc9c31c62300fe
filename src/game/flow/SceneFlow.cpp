#include "game/flow/SceneFlow.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "game/progress/GameData.h"

namespace {

// Set for as long as one fade-and-load task lives; the task's frame may be destroyed with the
// scene it ran in, so the guard is released by a local's destructor, not by the task's last line.
bool loadUnderWay = false;

class LoadGuard {
public:
    LoadGuard() { loadUnderWay = true; }
    ~LoadGuard() { loadUnderWay = false; }
    LoadGuard(const LoadGuard&) = delete;
    LoadGuard& operator=(const LoadGuard&) = delete;
};

void PlayCover() {
    engine::GameObject* canvas = engine::GameObject::Find(SceneFlow::TransitionObjectName);
    if (!canvas) {
        // Leaving still works; the next scene simply appears without the cover.
        engine::Log::Warning("Canvas_Transition not found: loading without the cover animation");
        return;
    }
    if (auto* animator = canvas->GetComponent<engine::Animator>()) animator->Play(SceneFlow::CoverStateName);
}

}  // namespace

std::string SceneFlow::StoryDestinationScene() {
    if (!GameData::AreAllNONBonusLevelsFinished()) return SceneNames::LevelSelect;
    if (!GameData::IsOffenderSelected()) return SceneNames::OffenderSelect;
    return SceneNames::LevelSelectWithBonuses;
}

std::string SceneFlow::NewGameScene() {
    if (!GameData::AreAllNONBonusLevelsFinished()) return SceneNames::Intro;
    return StoryDestinationScene();
}

bool SceneFlow::IsLoading() { return loadUnderWay; }

engine::Task SceneFlow::LoadNextSceneAsync(std::string scene) {
    if (loadUnderWay) co_return;
    LoadGuard guard;
    PlayCover();
    co_await engine::WaitForSeconds{CoverSeconds};
    auto load = engine::SceneManager::LoadSceneAsync(scene);
    if (!load) co_return;  // not in the build; the engine has said so
    while (!load->IsDone()) co_await engine::NextFrame{};
}
