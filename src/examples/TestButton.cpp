/*
 * Steps through the scenes in build order, loading the index one above or one below the active
 * scene's.
 */
#include "examples/TestButton.h"

#include "engine/core/SceneManager.h"

namespace Game {

void TestButton::ButtonNextHandler_Inspector() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex + 1);
}

void TestButton::ButtonBackHandler_Inspector() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex - 1);
}

}  // namespace Game
