#pragma once
// The page bridge of the web build. Page to game: the page queues [name, text] pairs in
// Module.pdInbox; at the start of the next frame each text goes, as plain text, to the handler
// registered under its name. Oversized messages are refused and names nobody takes are dropped,
// each with a log line. Game to page: CallPage calls a function the page put on
// window.pixelDetective with one text argument.
#include <functional>
#include <string>

namespace engine {

class WebBridge {
public:
    using Handler = std::function<void(const std::string& text)>;

    /// Messages that arrive before the first handler is set wait for it.
    static void SetHandler(const std::string& name, Handler handler);
    /// Calls window.pixelDetective[function](argument) when the page defines it; false otherwise.
    static bool CallPage(const std::string& function, const std::string& argument);

    // For the main loop.
    /// Takes the page's queued messages and hands them to their handlers.
    static void DeliverMessages();
    /// Sets window.pixelDetective.scene.
    static void PublishScene(const std::string& name);
    /// Queues a message; drops the oldest, with a warning, when too many are waiting.
    static void Receive(std::string name, std::string text);
};

}  // namespace engine
