#pragma once
// The web set of platform services: the browser's fetch for HTTP, a data folder kept in the
// browser's storage (IndexedDB behind the page's file system), and no protected storage.
#include <string>

namespace engine {

struct WebServicesOptions {
    /// Where the browser's storage is mounted in the page's file system.
    std::string dataFolder = "/persistent";
    bool developmentRun = false;
};

class WebServices {
public:
    /// Installs the web services into engine::Services and starts loading the data folder from
    /// the browser's storage; the game must not touch the folder before DataFolderLoaded().
    static void Install(const WebServicesOptions& options = {});
    /// The stored files are in the folder. When the storage cannot be read, the folder starts
    /// empty, the failure is logged, and nothing is written back, so the stored files stay.
    static bool DataFolderLoaded();
};

}  // namespace engine
