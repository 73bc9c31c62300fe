#pragma once
// Which platform the game runs as. Code asks this rather than testing build macros, so a test can
// run the same code as another platform would.
#include <optional>

namespace engine {

enum class RuntimePlatform { Desktop, Web, Android };

class Platform {
public:
    /// The platform this program was built for.
    static constexpr RuntimePlatform Compiled() {
#if defined(__EMSCRIPTEN__)
        return RuntimePlatform::Web;
#elif defined(__ANDROID__)
        return RuntimePlatform::Android;
#else
        return RuntimePlatform::Desktop;
#endif
    }

    /// The compiled platform unless overridden.
    static RuntimePlatform Current();
    static bool IsMobile() { return Current() == RuntimePlatform::Android; }
    static bool IsWeb() { return Current() == RuntimePlatform::Web; }

    /// An editor-like run (chosen on the command line): development builds of the game behave
    /// as they would in the editor.
    static bool IsDevelopmentRun();
    static void SetDevelopmentRun(bool development);

    static void SetOverride(std::optional<RuntimePlatform> platform);
};

/// Runs a scope as another platform; for tests.
class ScopedPlatform {
public:
    explicit ScopedPlatform(RuntimePlatform platform, bool developmentRun = false);
    ~ScopedPlatform();
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

private:
    std::optional<RuntimePlatform> previousPlatform_;
    bool previousDevelopmentRun_;
};

}  // namespace engine
