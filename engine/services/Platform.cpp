/*
 * Holds the process-wide answer to which platform the game runs as: an optional override over the
 * compiled-in platform, plus a development flag.
 */
#include "engine/services/Platform.h"

namespace engine {

namespace {
std::optional<RuntimePlatform> overridePlatform;
bool developmentRun = false;
}  // namespace

RuntimePlatform Platform::Current() {
    return overridePlatform.value_or(Compiled());
}

bool Platform::IsDevelopmentRun() {
    return developmentRun;
}

void Platform::SetDevelopmentRun(bool development) {
    developmentRun = development;
}

void Platform::SetOverride(std::optional<RuntimePlatform> platform) {
    overridePlatform = platform;
}

// The old values are copied before the body overwrites them, so nested scopes unwind: Web inside
// Android gives Android back.
ScopedPlatform::ScopedPlatform(RuntimePlatform platform, bool development)
    : previousPlatform_(overridePlatform), previousDevelopmentRun_(developmentRun) {
    overridePlatform = platform;
    developmentRun = development;
}

ScopedPlatform::~ScopedPlatform() {
    overridePlatform = previousPlatform_;
    developmentRun = previousDevelopmentRun_;
}

}  // namespace engine
