/*
 * Builds a table of libcurl function pointers at run time and hands out one shared copy. The first
 * Get looks the functions up and runs libcurl's global set-up; later calls return the same table
 * or the same failure text.
 */
#include "engine/platform/curl/CurlLibrary.h"

#include "engine/platform/desktop/LibrarySymbols.h"

namespace engine {

namespace {

OpenedLibrary<CurlLibrary> Open() {
    LibrarySymbols symbols("libcurl.so.4");
    CurlLibrary curl{};
    decltype(&::curl_global_init) globalInit = nullptr;
    symbols.Find("curl_global_init", globalInit);
    symbols.Find("curl_easy_init", curl.easy_init);
    symbols.Find("curl_easy_cleanup", curl.easy_cleanup);
    symbols.Find("curl_easy_setopt", curl.easy_setopt);
    symbols.Find("curl_easy_getinfo", curl.easy_getinfo);
    symbols.Find("curl_easy_strerror", curl.easy_strerror);
    symbols.Find("curl_slist_append", curl.slist_append);
    symbols.Find("curl_slist_free_all", curl.slist_free_all);
    symbols.Find("curl_multi_init", curl.multi_init);
    symbols.Find("curl_multi_cleanup", curl.multi_cleanup);
    symbols.Find("curl_multi_add_handle", curl.multi_add_handle);
    symbols.Find("curl_multi_remove_handle", curl.multi_remove_handle);
    symbols.Find("curl_multi_perform", curl.multi_perform);
    symbols.Find("curl_multi_info_read", curl.multi_info_read);
    symbols.Find("curl_multi_poll", curl.multi_poll);
    // One missing function rejects the whole table, so callers need no null check per pointer.
    if (!symbols.Error().empty()) return {std::nullopt, symbols.Error()};
    // Runs after the symbol check, which guarantees that globalInit and easy_strerror are set.
    if (const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
        return {std::nullopt, curl.easy_strerror(code)};
    return {curl, {}};
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
    // The static is initialised once even under concurrent first calls; a failure is kept too,
    // never retried.
    static const OpenedLibrary<CurlLibrary> opened = Open();
    return opened.Get(error);
}

}  // namespace engine
