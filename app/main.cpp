// pixel-detective: the game's entry point.
#include <cstdio>

#include "CommandLine.h"
#include "Program.h"

// Bad options exit with 2, apart from the 1 that RunProgram returns for a failed run; the usage
// goes to stderr then, but to stdout for --help.
int main(int argc, char** argv) {
    std::string error;
    const std::optional<AppOptions> options = ParseCommandLine(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "pixel-detective: %s\n\n%s", error.c_str(), UsageText());
        return 2;
    }
    if (options->help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    return RunProgram(*options);
}
