#pragma once
#include "CommandLine.h"

/// Sets up services, assets and the scenes, then plays: interactively, for a number of frames, or
/// a scenario script. Returns the process exit code.
int RunProgram(const AppOptions& options);
