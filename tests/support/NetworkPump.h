#pragma once
// Steps a host frame by frame while real HTTP exchanges run, waiting for network activity between
// frames, until a condition holds or a wall-clock limit passes (the gateway answers in real time).
#include <chrono>
#include <functional>

#include "engine/host/Driver.h"
#include "engine/services/HttpClient.h"

namespace testsupport {

inline bool PumpUntil(engine::Driver& host, engine::HttpClient& http, const std::function<bool()>& done,
                      double wallSeconds, std::chrono::milliseconds waitPerFrame) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        http.WaitForActivity(waitPerFrame);
        host.Step();
    }
    return true;
}

}  // namespace testsupport
