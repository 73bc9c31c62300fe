#pragma once
// Shows the newest log lines on screen, so a developer sees each test's outcome as it comes in
// without a console (the web page, a tablet).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LogCapture;
class Text;
}  // namespace engine

namespace Game {

class TestLogPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    int lineCount = 9;

    TestLogPanel();
    ~TestLogPanel() override;

    void Update() override;

private:
    std::unique_ptr<engine::LogCapture> capture_;
    size_t shown_ = 0;
};

}  // namespace Game
