#pragma once
// The scenario step "paint-board [bucket]": paints the whole board of "3 Coloring" the way a
// player does — pick a colour in the palette, tap its squares; with "bucket", the first region of
// each colour is filled with the bucket while fills are left.
#include "engine/host/ScenarioRunner.h"

void AddPaintBoardStep(engine::ScenarioRunner& runner, engine::Driver& driver);
