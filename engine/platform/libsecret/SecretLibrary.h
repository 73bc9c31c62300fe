#pragma once
// The Secret Service functions the key store uses, from libsecret (and the GLib it brings) opened
// on the first call.
#include <libsecret/secret.h>

#include <string>

namespace engine {

struct SecretLibrary {
    decltype(&::secret_password_store_sync) password_store_sync;
    decltype(&::secret_password_search_sync) password_search_sync;
    decltype(&::secret_password_clear_sync) password_clear_sync;
    decltype(&::secret_item_get_type) item_get_type;
    decltype(&::secret_item_get_locked) item_get_locked;
    decltype(&::secret_item_get_secret) item_get_secret;
    decltype(&::secret_retrievable_retrieve_secret_sync) retrievable_retrieve_secret_sync;
    decltype(&::secret_value_get_text) value_get_text;
    decltype(&::secret_value_unref) value_unref;
    decltype(&::g_error_free) error_free;
    decltype(&::g_list_free_full) list_free_full;
    decltype(&::g_object_unref) object_unref;
    decltype(&::g_cancellable_new) cancellable_new;
    decltype(&::g_cancellable_cancel) cancellable_cancel;
    decltype(&::g_type_check_instance_is_a) type_check_instance_is_a;

    /// Opened on the first call; null, with the reason in `error`, when it cannot be.
    static const SecretLibrary* Get(std::string& error);
};

}  // namespace engine
