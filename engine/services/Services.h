#pragma once
// The process-wide platform services. The program installs its set at start-up (desktop:
// DesktopServices); until then each service is a "none" one that fails every call clearly.
// Main thread only.
#include <memory>

#include "engine/services/HostPage.h"
#include "engine/services/HttpClient.h"
#include "engine/services/PersistentData.h"
#include "engine/services/Preferences.h"
#include "engine/services/SecretStore.h"
#include "engine/services/TextEntry.h"

namespace engine {

class Services {
public:
    static HttpClient& Http();
    static SecretStore& Secrets();
    static PersistentData& Data();
    /// The preferences over the current data folder.
    static Preferences& Prefs();
    /// The page hosting the game; one that is not there until the platform installs its own.
    static HostPage& Page();
    /// The platform's own editable field for the game's text fields; none until one is installed.
    static TextEntry& Entry();

    static void SetHttp(std::unique_ptr<HttpClient> http);
    static void SetSecrets(std::unique_ptr<SecretStore> secrets);
    /// Also replaces the preferences (saving pending changes first) with ones over this folder.
    static void SetData(std::unique_ptr<PersistentData> data);
    static void SetPage(std::unique_ptr<HostPage> page);
    static void SetEntry(std::unique_ptr<TextEntry> entry);

    /// Moves background work on; the frame loop calls it once a frame, before tasks resume.
    static void PollAll();
    /// Back to the "none" services, pending preference changes saved first; the program calls it
    /// before it exits.
    static void Reset();
};

}  // namespace engine
