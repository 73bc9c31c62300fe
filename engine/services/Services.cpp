/*
 * Holds one installed object for each platform service and gives out references to it. The set is
 * built with defaults on first use, and a null given to a setter brings the default back. A setter
 * destroys the object it replaces, so a reference obtained earlier must not be used afterwards.
 */
#include "engine/services/Services.h"

namespace engine {

namespace {

struct Installed {
    std::unique_ptr<HttpClient> http = std::make_unique<NoHttpClient>();
    std::unique_ptr<SecretStore> secrets = std::make_unique<NoSecretStore>();
    std::unique_ptr<PersistentData> data = std::make_unique<PersistentData>(std::filesystem::path());
    // Binds to *data, so data has to be declared above it: members are initialised in declaration
    // order.
    std::unique_ptr<Preferences> prefs = std::make_unique<Preferences>(*data);
    std::unique_ptr<HostPage> page = std::make_unique<HostPage>();
    std::unique_ptr<TextEntry> entry = std::make_unique<TextEntry>();
};

Installed& Current() {
    // Never destroyed: services must not be torn down behind static destructors (the log, a
    // worker thread). The program ends them in order with Reset.
    static Installed* installed = new Installed;
    return *installed;
}

}  // namespace

HttpClient& Services::Http() {
    return *Current().http;
}

SecretStore& Services::Secrets() {
    return *Current().secrets;
}

PersistentData& Services::Data() {
    return *Current().data;
}

Preferences& Services::Prefs() {
    return *Current().prefs;
}

HostPage& Services::Page() {
    return *Current().page;
}

TextEntry& Services::Entry() {
    return *Current().entry;
}

void Services::SetHttp(std::unique_ptr<HttpClient> http) {
    Current().http = http ? std::move(http) : std::make_unique<NoHttpClient>();
}

void Services::SetSecrets(std::unique_ptr<SecretStore> secrets) {
    Current().secrets = secrets ? std::move(secrets) : std::make_unique<NoSecretStore>();
}

void Services::SetData(std::unique_ptr<PersistentData> data) {
    Installed& installed = Current();
    // The old preferences write pending changes through the old folder object in their destructor,
    // so they have to go before data is replaced.
    installed.prefs.reset();
    installed.data = data ? std::move(data) : std::make_unique<PersistentData>(std::filesystem::path());
    installed.prefs = std::make_unique<Preferences>(*installed.data);
}

void Services::SetPage(std::unique_ptr<HostPage> page) {
    Current().page = page ? std::move(page) : std::make_unique<HostPage>();
}

void Services::SetEntry(std::unique_ptr<TextEntry> entry) {
    Current().entry = entry ? std::move(entry) : std::make_unique<TextEntry>();
}

void Services::PollAll() {
    Current().http->Poll();
    Current().secrets->Poll();
}

void Services::Reset() {
    SetData(nullptr);  // first, so the preferences are saved into the folder they came from
    SetHttp(nullptr);
    // When a ThreadedSecretStore is installed, destroying it here may wait up to its time-out for
    // a call in progress.
    SetSecrets(nullptr);
    SetPage(nullptr);
    SetEntry(nullptr);
}

}  // namespace engine
