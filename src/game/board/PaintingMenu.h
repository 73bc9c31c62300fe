#pragma once
// The painting UI (palette, tools, zoom) shows up when the board is ready and leaves when the
// level is complete, so the reveal has the screen.
class PaintingMenu {
public:
    static constexpr const char* ObjectName = "UI_PaintingCanvas";
    static constexpr const char* ShowUpState = "ColoringMenuShowUp";
    static constexpr const char* HideState = "ColoringMenuHide";

    /// Plays a state of the painting UI on the scene's "UI_PaintingCanvas".
    static void Play(const char* state);
};
