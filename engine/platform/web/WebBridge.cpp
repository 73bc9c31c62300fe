#include "engine/platform/web/WebBridge.h"

#include <emscripten.h>

#include <deque>
#include <map>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Messages for a name nobody handles yet wait; a page that sends without end must not grow this.
constexpr size_t kMaxWaitingMessages = 64;

struct Message {
    std::string name;
    std::string text;
};

struct Bridge {
    std::map<std::string, WebBridge::Handler, std::less<>> handlers;
    std::deque<Message> waiting;
};

Bridge& State() {
    static Bridge bridge;
    return bridge;
}

EM_JS(int, PdCallPage, (const char* functionName, const char* argument), {
    var hooks = window.pixelDetective;
    var name = UTF8ToString(functionName);
    if (!hooks || !Object.prototype.hasOwnProperty.call(hooks, name) || typeof hooks[name] !== "function") return 0;
    try {
        hooks[name](UTF8ToString(argument));
    } catch (error) {
        console.error("pixel-detective: the page function " + name + " failed: " + error);
    }
    return 1;
});

EM_JS(void, PdPublishScene, (const char* name), {
    window.pixelDetective = window.pixelDetective || {};
    window.pixelDetective.scene = UTF8ToString(name);
});

}  // namespace

void WebBridge::SetHandler(const std::string& name, Handler handler) {
    State().handlers.insert_or_assign(name, std::move(handler));
}

bool WebBridge::CallPage(const std::string& function, const std::string& argument) {
    return PdCallPage(function.c_str(), argument.c_str()) != 0;
}

void WebBridge::Receive(std::string name, std::string text) {
    Bridge& bridge = State();
    if (bridge.waiting.size() >= kMaxWaitingMessages) {
        Log::Warning("Page message '" + bridge.waiting.front().name + "' dropped: too many messages waiting");
        bridge.waiting.pop_front();
    }
    bridge.waiting.push_back({std::move(name), std::move(text)});
}

void WebBridge::DeliverMessages() {
    Bridge& bridge = State();
    // A handler may make the page send more; those wait for the next frame, behind the unhandled.
    std::deque<Message> now = std::exchange(bridge.waiting, {});
    std::deque<Message> unhandled;
    for (Message& message : now) {
        auto handler = bridge.handlers.find(message.name);
        if (handler == bridge.handlers.end()) {
            unhandled.push_back(std::move(message));
            continue;
        }
        const Handler call = handler->second;  // a copy: the handler may replace itself
        call(message.text);
    }
    for (Message& message : bridge.waiting) unhandled.push_back(std::move(message));
    bridge.waiting = std::move(unhandled);
}

void WebBridge::PublishScene(const std::string& name) {
    PdPublishScene(name.c_str());
}

}  // namespace engine

// What the page calls; plain texts only, nothing from the page is run.
extern "C" EMSCRIPTEN_KEEPALIVE void pd_page_message(const char* name, const char* text) {
    engine::WebBridge::Receive(name ? name : "", text ? text : "");
}
