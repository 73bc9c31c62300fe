/*
 * Writes the rate of one sampled frame, not an average, to the label on its own object.
 */
#include "game/flow/FPSInfo.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void FPSInfo::Start() { StartCoroutine(Refresh()); }

engine::Task FPSInfo::Refresh() {
    while (true) {
        co_await engine::WaitForSeconds{RefreshSeconds};
        const double frame = engine::Time::unscaledDeltaTime();
        auto* label = GetComponent<engine::Text>();
        // Cut, not rounded: a frame of 0.016 s gives 62.5 and shows 62.
        if (label && frame > 0) label->text = std::to_string(static_cast<long long>(1.0 / frame));
    }
}
