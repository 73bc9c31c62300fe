/*
 * Collects the libsecret and GLib functions the key store calls into one table, shared by the
 * whole process. Open fills it by symbol name and gives either the full table or the first lookup
 * error. Get runs Open once and then answers from the stored result.
 */
#include "engine/platform/libsecret/SecretLibrary.h"

#include "engine/platform/desktop/LibrarySymbols.h"

namespace engine {

namespace {

OpenedLibrary<SecretLibrary> Open() {
    // GLib's functions are found through libsecret, which depends on it.
    LibrarySymbols symbols("libsecret-1.so.0");
    SecretLibrary secret{};
    symbols.Find("secret_password_store_sync", secret.password_store_sync);
    symbols.Find("secret_password_search_sync", secret.password_search_sync);
    symbols.Find("secret_password_clear_sync", secret.password_clear_sync);
    symbols.Find("secret_item_get_type", secret.item_get_type);
    symbols.Find("secret_item_get_locked", secret.item_get_locked);
    symbols.Find("secret_item_get_secret", secret.item_get_secret);
    symbols.Find("secret_retrievable_retrieve_secret_sync", secret.retrievable_retrieve_secret_sync);
    symbols.Find("secret_value_get_text", secret.value_get_text);
    symbols.Find("secret_value_unref", secret.value_unref);
    symbols.Find("g_error_free", secret.error_free);
    symbols.Find("g_list_free_full", secret.list_free_full);
    symbols.Find("g_object_unref", secret.object_unref);
    symbols.Find("g_cancellable_new", secret.cancellable_new);
    symbols.Find("g_cancellable_cancel", secret.cancellable_cancel);
    symbols.Find("g_type_check_instance_is_a", secret.type_check_instance_is_a);
    // A partly filled table is never handed out, so callers check just the table pointer.
    if (!symbols.Error().empty()) return {std::nullopt, symbols.Error()};
    return {secret, {}};
}

}  // namespace

const SecretLibrary* SecretLibrary::Get(std::string& error) {
    // Initialised once, also when threads race to be first. A failed opening is remembered, so a
    // library installed later is noticed only after a restart.
    static const OpenedLibrary<SecretLibrary> opened = Open();
    return opened.Get(error);
}

}  // namespace engine
