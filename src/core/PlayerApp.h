#pragma once
// Which build this is, and sending the app to the background.
#include <functional>

namespace Orvane::Core {

class PlayerApp {
public:
    static bool MobilePlatform();
    static bool WebGLPlatform();
    static bool StandalonePlatform();

    static void Init() {}
    /// Sends the app to the background without ending it, through the handler its platform
    /// installed; without one (desktop, web) nothing happens.
    static void Exit();
    static void SetExitHandler(std::function<void()> handler);
};

}  // namespace Orvane::Core
