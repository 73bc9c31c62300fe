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
    gchar* secret = secret_password_lookup_sync(Schema(), call.cancellable, &error, "key",
                                                key.c_str(), nullptr);
    if (error) {
        secret_password_free(secret);
        return Failed(error);
    }
    if (!secret) {
        return {SecretStatus::NotFound, {}, {}};
    }
    SecretAnswer answer{SecretStatus::Ok, secret, {}};
    secret_password_free(secret);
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
