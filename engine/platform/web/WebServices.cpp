#include "engine/platform/web/WebServices.h"

#include <emscripten.h>

#include <memory>

#include "engine/log/Log.h"
#include "engine/platform/web/WebBridge.h"
#include "engine/platform/web/WebConsole.h"
#include "engine/platform/web/WebHttpClient.h"
#include "engine/platform/web/WebTextEntry.h"
#include "engine/services/Platform.h"
#include "engine/services/Services.h"

namespace engine {

namespace {

// The page learns the storage's state from window.pixelDetective.storage:
// {loaded, writable, flushes, error}.
EM_JS(void, PdMountDataFolder, (const char* path), {
    var folder = UTF8ToString(path);
    window.pixelDetective = window.pixelDetective || {};
    var storage = window.pixelDetective.storage =
        {loaded: false, writable: false, syncing: true, again: false, flushes: 0, error: ""};
    try {
        FS.mkdir(folder);
    } catch (error) {
        // already there
    }
    try {
        FS.mount(IDBFS, {}, folder);
    } catch (error) {
        storage.syncing = false;
        storage.loaded = true;
        storage.error = "cannot mount the browser storage: " + error;
        return;
    }
    FS.syncfs(true, function (error) {
        storage.syncing = false;
        storage.loaded = true;
        if (error) storage.error = "cannot read the browser storage: " + error;
        storage.writable = !error;
    });
});

EM_JS(int, PdDataFolderLoaded, (), {
    var storage = window.pixelDetective && window.pixelDetective.storage;
    return storage && storage.loaded ? 1 : 0;
});

EM_JS(int, PdDataFolderErrorLength, (), {
    return lengthBytesUTF8(window.pixelDetective.storage.error);
});

EM_JS(void, PdCopyDataFolderError, (char* out, int size), {
    stringToUTF8(window.pixelDetective.storage.error, out, size);
});

// Writes the folder back to the browser's storage; a write during a running flush queues one more.
EM_JS(void, PdFlushDataFolder, (), {
    var storage = window.pixelDetective && window.pixelDetective.storage;
    // Never write back over stored files that were not read in first: a flush makes the storage
    // like the folder, and would delete what could not be read.
    if (!storage || !storage.writable) return;
    if (storage.syncing) {
        storage.again = true;
        return;
    }
    var run = function () {
        storage.syncing = true;
        FS.syncfs(false, function (error) {
            storage.syncing = false;
            if (error) {
                storage.error = "cannot write the browser storage: " + error;
                console.error("pixel-detective: " + storage.error);
            }
            if (storage.again) {
                storage.again = false;
                run();
            } else {
                storage.flushes += 1;
            }
        });
    };
    run();
});

// The page around the canvas, through the bridge.
class WebHostPage final : public HostPage {
public:
    bool IsPresent() const override { return true; }
    void SetHandler(const std::string& name, Handler handler) override { WebBridge::SetHandler(name, std::move(handler)); }
    bool Call(const std::string& function, const std::string& argument) override {
        return WebBridge::CallPage(function, argument);
    }
};

bool& LoadReported() {
    static bool reported = false;
    return reported;
}

}  // namespace

void WebServices::Install(const WebServicesOptions& options) {
    RouteLogToBrowserConsole();
    Platform::SetDevelopmentRun(options.developmentRun);
    PdMountDataFolder(options.dataFolder.c_str());
    auto data = std::make_unique<PersistentData>(options.dataFolder);
    // A rename in the page's file system reaches memory only; the browser keeps what is flushed.
    data->SetAfterChangeHook([] { PdFlushDataFolder(); });
    Services::SetData(std::move(data));
    Services::SetHttp(std::make_unique<WebHttpClient>());
    Services::SetSecrets(std::make_unique<NoSecretStore>());
    Services::SetPage(std::make_unique<WebHostPage>());
    Services::SetEntry(std::make_unique<WebTextEntry>());
}

bool WebServices::DataFolderLoaded() {
    if (!PdDataFolderLoaded()) return false;
    if (!LoadReported()) {
        LoadReported() = true;
        if (const int length = PdDataFolderErrorLength(); length > 0) {
            std::string error(static_cast<size_t>(length) + 1, '\0');
            PdCopyDataFolderError(error.data(), length + 1);
            error.resize(static_cast<size_t>(length));
            Log::Error("The saved game cannot be kept in this browser: " + error);
        }
    }
    return true;
}

}  // namespace engine
