#pragma once
// What every screen shares when it leaves: the scene names, where the story continues, and the
// fade-and-load step.
#include <string>

#include "engine/core/Task.h"

namespace SceneNames {
inline constexpr const char* Home = "1 Home";
inline constexpr const char* Intro = "2 Intro";
inline constexpr const char* LevelSelect = "2 LevelSelect";
inline constexpr const char* Coloring = "3 Coloring";
inline constexpr const char* OffenderSelect = "4 OffenderSelect";
inline constexpr const char* LevelSelectWithBonuses = "5 LevelSelectWithBonuses";
}  // namespace SceneNames

class SceneFlow {
public:
    /// Seconds between the start of the cover animation and the start of the load.
    static constexpr double CoverSeconds = 0.35;
    static constexpr const char* TransitionObjectName = "Canvas_Transition";
    static constexpr const char* CoverStateName = "FadingInCanvas";

    /// More regular levels to paint, then the suspect selection, then the bonus levels.
    static std::string StoryDestinationScene();
    /// The same rule, with the intro in place of the level selection.
    static std::string NewGameScene();

    /// Cover the screen, wait CoverSeconds, load the scene asynchronously in single mode and wait
    /// until it is done. A request made while another one is under way ends at once, so a double
    /// tap never loads a scene twice.
    static engine::Task LoadNextSceneAsync(std::string scene);
    /// Whether a fade-and-load step is under way.
    static bool IsLoading();
};
