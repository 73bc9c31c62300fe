#include "engine/platform/libsecret/LibSecretBackend.h"

#include <libsecret/secret.h>

namespace engine {

namespace {

SecretSchema MakeSchema() {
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

SecretAnswer Failed(GError* error) {
    SecretAnswer answer{SecretStatus::Error, {}, error ? error->message : "unknown error"};
    if (error) {
        g_error_free(error);
    }
    return answer;
}

}  // namespace

/// Publishes a cancellable for the length of one blocking call.
struct LibSecretBackend::Call {
    LibSecretBackend& owner;
    GCancellable* cancellable = g_cancellable_new();

    explicit Call(LibSecretBackend& backend) : owner(backend) {
        std::lock_guard lock(owner.mutex_);
        owner.current_ = cancellable;
    }
    ~Call() {
        {
            std::lock_guard lock(owner.mutex_);
            owner.current_ = nullptr;
        }
        g_object_unref(cancellable);
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
};

LibSecretBackend::LibSecretBackend() = default;
LibSecretBackend::~LibSecretBackend() = default;

SecretAnswer LibSecretBackend::Store(const std::string& key, const std::string& secret) {
    Call call(*this);
    GError* error = nullptr;
    std::string label = "Pixel Detective: " + key;
    gboolean stored = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                 secret.c_str(), call.cancellable, &error, "key",
                                                 key.c_str(), nullptr);
    if (!stored || error) {
        return Failed(error);
    }
    return {SecretStatus::Ok, {}, {}};
}

SecretAnswer LibSecretBackend::Read(const std::string& key) {
    Call call(*this);
    GError* error = nullptr;
    // A search rather than a plain lookup: a lookup answers "nothing stored" for an item in a
    // locked keyring, which would pass for a missing secret.
    auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK |
                                                SECRET_SEARCH_LOAD_SECRETS);
    GList* items = secret_password_search_sync(Schema(), flags, call.cancellable, &error, "key",
                                               key.c_str(), nullptr);
    if (error) {
        g_list_free_full(items, g_object_unref);
        return Failed(error);
    }
    if (!items) {
        return {SecretStatus::NotFound, {}, {}};
    }
    SecretAnswer answer{SecretStatus::Error, {}, "the keyring is locked"};
    auto* item = static_cast<SecretRetrievable*>(items->data);
    SecretValue* value = nullptr;
    if (G_TYPE_CHECK_INSTANCE_TYPE(item, SECRET_TYPE_ITEM)) {
        SecretItem* serviceItem = SECRET_ITEM(item);
        value = secret_item_get_locked(serviceItem) ? nullptr : secret_item_get_secret(serviceItem);
    } else {
        value = secret_retrievable_retrieve_secret_sync(item, call.cancellable, &error);
    }
    if (error) {
        answer = Failed(error);
    } else if (value) {
        const gchar* text = secret_value_get_text(value);
        answer = text ? SecretAnswer{SecretStatus::Ok, text, {}}
                      : SecretAnswer{SecretStatus::Error, {}, "the stored secret is not text"};
    }
    if (value) {
        secret_value_unref(value);
    }
    g_list_free_full(items, g_object_unref);
    return answer;
}

SecretAnswer LibSecretBackend::Delete(const std::string& key) {
    Call call(*this);
    GError* error = nullptr;
    gboolean removed =
        secret_password_clear_sync(Schema(), call.cancellable, &error, "key", key.c_str(), nullptr);
    if (error) {
        return Failed(error);
    }
    return {removed ? SecretStatus::Ok : SecretStatus::NotFound, {}, {}};
}

void LibSecretBackend::CancelCurrent() {
    std::lock_guard lock(mutex_);
    if (current_) {
        g_cancellable_cancel(static_cast<GCancellable*>(current_));
    }
}

std::unique_ptr<SecretStore> CreateLibSecretStore(std::chrono::milliseconds timeout) {
    return std::make_unique<ThreadedSecretStore>(std::make_unique<LibSecretBackend>(), timeout);
}

}  // namespace engine
