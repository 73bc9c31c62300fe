#pragma once
// The story's parts of "3 Coloring", for its builder: the leave-level dialog behind the back
// button, and the first level's tutorial.
#include "engine/core/GameObject.h"

class ColorPalette;

/// Builds the hidden leave-level dialog on the canvas and puts the BackButton component, wired
/// to it and to the palette, on the back button's object (which carries the button).
void AddLeaveLevelFlow(engine::GameObject& backButton, engine::Transform* canvas, ColorPalette* palette);

/// The tutorial with its two narrator lines and the background music; they show up once the
/// board has been built (the tutorial only while no level is finished). The caption keeps clear of
/// the palette beside the board. Returns the caption.
engine::GameObject& AddInLevelTutorial(engine::Transform* canvas, engine::GameObject& palette);
