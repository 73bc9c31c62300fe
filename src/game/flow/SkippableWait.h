#pragma once
// A long wait a child can cut short: it ends after its seconds of game time, or at the first tap,
// click, Space or Return that comes after it began (the press that started it does not count).
#include "engine/core/Task.h"

/// True when the wait was cut short.
engine::Task WaitOrSkip(double seconds, bool* skipped = nullptr);

/// Whether the player asked to go on this frame: a tap or click, Space or Return.
bool SkipPressed();
