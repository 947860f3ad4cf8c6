#include "app/capabilities/desktop/OrvellaCapabilitiesKit/secret/secret_service_store.hpp"

// libsecret's headers use GLib's style; keep its warnings out of ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wconversion"
#include <libsecret/secret.h>
#pragma GCC diagnostic pop

#include <string>
#include <utility>

namespace orvella::capabilities::secret {
namespace {

const SecretSchema* schema() {
    // Items are matched by their attributes alone, whatever schema name another tool wrote.
    static const SecretSchema value = {
        "app.orvella.Orvella.Secret",
        SECRET_SCHEMA_DONT_MATCH_NAME,
        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &value;
}

SecretStoreError take_error(GError* error) {
    SecretStoreError out{
        std::string("Secret Service error: ") +
        (error != nullptr && error->message != nullptr ? error->message : "unknown")};
    g_clear_error(&error);
    return out;
}

}  // namespace

std::string secret_item_label(std::string_view account) {
    const auto environment = account.substr(0, account.find('.'));
    std::string kind = "secret";
    if (account.ends_with(".clientToken")) {
        kind = "sign-in token";
    } else if (account.ends_with(".clientAccessState")) {
        kind = "device access state";
    } else if (account.ends_with(".encryptionPassphrase")) {
        kind = "encryption passphrase";
    }
    // The production items carry no environment; others say which one they belong to.
    return environment == "production" || environment == account
               ? "Orvella " + kind
               : "Orvella " + kind + " (" + std::string(environment) + ")";
}

// Makes the cancellable of one call current for its duration.
class SecretServiceStore::Call {
  public:
    explicit Call(SecretServiceStore& store) : store_(store), cancellable_(g_cancellable_new()) {
        const std::lock_guard lock(store_.mutex_);
        store_.current_ = cancellable_;
    }
    ~Call() {
        {
            const std::lock_guard lock(store_.mutex_);
            store_.current_ = nullptr;
        }
        g_object_unref(cancellable_);
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    GCancellable* get() const { return cancellable_; }

  private:
    SecretServiceStore& store_;
    GCancellable* cancellable_;
};

SecretServiceStore::SecretServiceStore(std::string service) : service_(std::move(service)) {}

void SecretServiceStore::cancel() {
    const std::lock_guard lock(mutex_);
    if (current_ != nullptr) {
        g_cancellable_cancel(static_cast<GCancellable*>(current_));
    }
}

Result<std::optional<std::string>, SecretStoreError> SecretServiceStore::fetch(
    const std::string& account) {
    GError* error = nullptr;
    const Call call(*this);
    SecretValue* value =
        secret_password_lookup_binary_sync(schema(), call.get(), &error, "service",
                                           service_.c_str(), "account", account.c_str(), nullptr);
    if (error != nullptr) {
        return Unexpected{take_error(error)};
    }
    if (value == nullptr) {
        return std::optional<std::string>();
    }
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    std::string text(bytes, length);
    secret_value_unref(value);
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        return Unexpected{SecretStoreError{"Failed to decode secret as UTF-8"}};
    }
    return std::optional<std::string>(std::move(text));
}

Result<void, SecretStoreError> SecretServiceStore::store(const std::string& account,
                                                         const std::string& value) {
    if (!g_utf8_validate(value.data(), static_cast<gssize>(value.size()), nullptr)) {
        return Unexpected{SecretStoreError{"Failed to encode secret as UTF-8"}};
    }
    GError* error = nullptr;
    const std::string label = secret_item_label(account);
    const Call call(*this);
    secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(),
                               call.get(), &error, "service", service_.c_str(), "account",
                               account.c_str(), nullptr);
    if (error != nullptr) {
        return Unexpected{take_error(error)};
    }
    return {};
}

Result<void, SecretStoreError> SecretServiceStore::remove(const std::string& account) {
    GError* error = nullptr;
    const Call call(*this);
    secret_password_clear_sync(schema(), call.get(), &error, "service", service_.c_str(), "account",
                               account.c_str(), nullptr);
    if (error != nullptr) {
        return Unexpected{take_error(error)};
    }
    return {};
}

}  // namespace orvella::capabilities::secret
