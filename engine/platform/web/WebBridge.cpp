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
// Far above any start configuration; a page message is never a way to fill the game's memory.
constexpr int kMaxMessageBytes = 64 * 1024;
constexpr int kMaxNameBytes = 64;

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

// The page queues its messages in Module.pdInbox ([name, text] pairs); the game takes them out one
// by one, copying each into its own memory only after its size was checked.
EM_JS(int, PdInboxCount, (), { return (Module.pdInbox || []).length; });

// which: 0 the first message's name, 1 its text. Sizes in UTF-8 bytes.
EM_JS(int, PdInboxLength, (int which), { return lengthBytesUTF8(Module.pdInbox[0][which]); });

EM_JS(void, PdInboxCopy, (int which, char* out, int size), { stringToUTF8(Module.pdInbox[0][which], out, size); });

EM_JS(void, PdInboxDrop, (), { Module.pdInbox.shift(); });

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

std::string CopyFromInbox(int which, int length) {
    std::string text(static_cast<size_t>(length) + 1, '\0');
    PdInboxCopy(which, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

// Moves the page's queued messages into the bridge, refusing the oversized.
void TakeInbox() {
    for (int count = PdInboxCount(); count > 0; --count) {
        const int nameLength = PdInboxLength(0);
        const int textLength = PdInboxLength(1);
        if (nameLength > kMaxNameBytes) {
            Log::Error("Page message refused: its name has " + std::to_string(nameLength) + " bytes");
        } else if (textLength > kMaxMessageBytes) {
            Log::Error("Page message '" + CopyFromInbox(0, nameLength) + "' refused: " + std::to_string(textLength) +
                       " bytes, at most " + std::to_string(kMaxMessageBytes));
        } else {
            std::string name = CopyFromInbox(0, nameLength);
            WebBridge::Receive(std::move(name), CopyFromInbox(1, textLength));
        }
        PdInboxDrop();
    }
}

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
    TakeInbox();
    Bridge& bridge = State();
    // Until the game has connected its handlers, every message waits for them.
    if (bridge.handlers.empty()) return;
    // A handler may make the page send more; those wait for the next frame.
    std::deque<Message> now = std::exchange(bridge.waiting, {});
    for (Message& message : now) {
        auto handler = bridge.handlers.find(message.name);
        if (handler == bridge.handlers.end()) {
            Log::Warning("Page message '" + message.name + "' dropped: the game takes no such message");
            continue;
        }
        const Handler call = handler->second;  // a copy: the handler may replace itself
        call(message.text);
    }
}

void WebBridge::PublishScene(const std::string& name) {
    PdPublishScene(name.c_str());
}

}  // namespace engine
