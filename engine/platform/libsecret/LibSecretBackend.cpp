/*
 * Stores, reads and deletes secrets through libsecret's blocking calls. Each operation first
 * fetches the function table, then holds a Call, whose cancellable another thread can trigger
 * through CancelCurrent, and finally turns the result into a SecretAnswer. The mutex guards only
 * the published cancellable and its table, not the blocking call itself, so a cancel can get in
 * while one is waiting.
 */
#include "engine/platform/libsecret/LibSecretBackend.h"

#include "engine/platform/libsecret/SecretLibrary.h"

namespace engine {

namespace {

SecretSchema MakeSchema() {
    // Zeroing the struct leaves an empty entry after "key", which ends the attribute list for
    // libsecret.
    SecretSchema schema{};
    schema.name = LibSecretBackend::SchemaName;
    schema.flags = SECRET_SCHEMA_NONE;
    schema.attributes[0] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return schema;
}

const SecretSchema* Schema() {
    static const SecretSchema schema = MakeSchema();
    return &schema;
}

// Takes ownership of the error: its message is copied into the answer before the error is freed. A
// null error, as when a store fails without giving a reason, becomes "unknown error".
SecretAnswer Failed(const SecretLibrary& secret, GError* error) {
    SecretAnswer answer{SecretStatus::Error, {}, error ? error->message : "unknown error"};
    if (error) {
        secret.error_free(error);
    }
    return answer;
}

}  // namespace

/// Publishes a cancellable for the length of one blocking call.
struct LibSecretBackend::Call {
    LibSecretBackend& owner;
    const SecretLibrary& secret;
    GCancellable* cancellable;

    Call(LibSecretBackend& backend, const SecretLibrary& library)
        : owner(backend), secret(library), cancellable(library.cancellable_new()) {
        std::lock_guard lock(owner.mutex_);
        owner.current_ = cancellable;
        owner.secret_ = &secret;
    }
    // The pointer is withdrawn under the lock before the reference is dropped, so CancelCurrent
    // can never reach a freed cancellable.
    ~Call() {
        {
            std::lock_guard lock(owner.mutex_);
            owner.current_ = nullptr;
        }
        secret.object_unref(cancellable);
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
};

LibSecretBackend::LibSecretBackend() = default;
LibSecretBackend::~LibSecretBackend() = default;

SecretAnswer LibSecretBackend::Store(const std::string& key, const std::string& secret) {
    const SecretLibrary* library = Library();
    if (!library) return Unavailable();
    Call call(*this, *library);
    GError* error = nullptr;
    std::string label = "Pixel Detective: " + key;
    // The attributes are name and value pairs ended by nullptr. The item is found again by "key";
    // the label is only for display.
    gboolean stored = library->password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                                   call.cancellable, &error, "key", key.c_str(), nullptr);
    if (!stored || error) {
        return Failed(*library, error);
    }
    return {SecretStatus::Ok, {}, {}};
}

SecretAnswer LibSecretBackend::Read(const std::string& key) {
    const SecretLibrary* library = Library();
    if (!library) return Unavailable();
    const SecretLibrary& secret = *library;
    Call call(*this, secret);
    GError* error = nullptr;
    // A search rather than a plain lookup: a lookup answers "nothing stored" for an item in a
    // locked keyring, which would pass for a missing secret.
    auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK |
                                                SECRET_SEARCH_LOAD_SECRETS);
    GList* items = secret.password_search_sync(Schema(), flags, call.cancellable, &error, "key", key.c_str(), nullptr);
    if (error) {
        // GLib treats a null list as empty, so this also holds when the search failed without
        // results.
        secret.list_free_full(items, secret.object_unref);
        return Failed(secret, error);
    }
    if (!items) {
        return {SecretStatus::NotFound, {}, {}};
    }
    // This answer stands if no value and no error come back below, as for an item that is still
    // locked after the unlock request.
    SecretAnswer answer{SecretStatus::Error, {}, "the keyring is locked"};
    auto* item = static_cast<SecretRetrievable*>(items->data);
    SecretValue* value = nullptr;
    // The SecretItem functions are valid only for that type, so it is checked at run time; other
    // results go through the general retrievable interface, which may block and fail.
    if (secret.type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(item), secret.item_get_type())) {
        auto* serviceItem = reinterpret_cast<SecretItem*>(item);
        value = secret.item_get_locked(serviceItem) ? nullptr : secret.item_get_secret(serviceItem);
    } else {
        value = secret.retrievable_retrieve_secret_sync(item, call.cancellable, &error);
    }
    if (error) {
        answer = Failed(secret, error);
    } else if (value) {
        // The text belongs to the value, so it is copied into the answer before value_unref; it is
        // null when the content is not plain text.
        const gchar* text = secret.value_get_text(value);
        answer = text ? SecretAnswer{SecretStatus::Ok, text, {}}
                      : SecretAnswer{SecretStatus::Error, {}, "the stored secret is not text"};
    }
    if (value) {
        secret.value_unref(value);
    }
    secret.list_free_full(items, secret.object_unref);
    return answer;
}

SecretAnswer LibSecretBackend::Delete(const std::string& key) {
    const SecretLibrary* library = Library();
    if (!library) return Unavailable();
    Call call(*this, *library);
    GError* error = nullptr;
    gboolean removed =
        library->password_clear_sync(Schema(), call.cancellable, &error, "key", key.c_str(), nullptr);
    if (error) {
        return Failed(*library, error);
    }
    // No error but nothing removed means that no item matched the key.
    return {removed ? SecretStatus::Ok : SecretStatus::NotFound, {}, {}};
}

void LibSecretBackend::CancelCurrent() {
    // Holding the lock through the cancel keeps the Call destructor from releasing the object
    // meanwhile. Between calls current_ is null and the request has no effect.
    std::lock_guard lock(mutex_);
    if (current_) {
        secret_->cancellable_cancel(static_cast<GCancellable*>(current_));
    }
}

const SecretLibrary* LibSecretBackend::Library() {
    // Refreshes unavailable_ on each call, so Unavailable must come after a null result from here.
    return SecretLibrary::Get(unavailable_);
}

SecretAnswer LibSecretBackend::Unavailable() const {
    return {SecretStatus::Error, {}, "the Secret Service library is not available: " + unavailable_};
}

std::unique_ptr<SecretStore> CreateLibSecretStore(std::chrono::milliseconds timeout) {
    return std::make_unique<ThreadedSecretStore>(std::make_unique<LibSecretBackend>(), timeout);
}

}  // namespace engine
