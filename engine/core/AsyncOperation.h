#pragma once
// Anything that finishes in the background (scene load, HTTP exchange, secret-store call) and is
// observed by polling once a frame. A task can co_await it.
namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
};

}  // namespace engine
