#pragma once
// The program's options.
#include <optional>
#include <string>

struct AppOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool headless = false;
    bool development = false;
    std::string platform;       // "", "desktop", "web" or "android": run the code of another build
    std::string dataDir;        // empty: the user's data folder
    std::string assetsDir;      // empty: the assets beside the program
    long long frames = 0;       // 0: until the window closes (headless: until the script ends)
    std::string screenshot;     // written after the last frame
    std::string script;         // scenario steps to play
    std::string level;          // a PNG to open in the colouring scene directly
    std::string pixelColor;     // with --level: unpainted square colour, #RRGGBB[AA]
    std::string backgroundColor;
    int buckets = 3;
    bool harness = false;       // the developer harness instead of the game
    std::string seed;           // with --harness: the gateway seed its test player comes from
    std::string gateway;        // with --harness: the gateway to test instead of the configured one
    bool help = false;
};

/// Parses argv; on a bad option returns nullopt and fills error.
std::optional<AppOptions> ParseCommandLine(int argc, char** argv, std::string& error);
const char* UsageText();
