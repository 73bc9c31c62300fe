#pragma once
// The hidden test panel, kept across loads: a toggle per level, the offender toggle, a button that
// finishes the board, and a frame-rate readout. Opened by its code word.
void BuildTestPanel();
