#include "app/capabilities/desktop/OrvellaCapabilitiesKit/secret/secret_service_store.hpp"

// libsecret's headers use GLib's style; keep its warnings out of ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wconversion"
#include <libsecret/secret.h>
#pragma GCC diagnostic pop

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

SecretServiceStore::SecretServiceStore(std::string service) : service_(std::move(service)) {}

Result<std::optional<std::string>, SecretStoreError> SecretServiceStore::fetch(
    const std::string& account) {
    GError* error = nullptr;
    SecretValue* value =
        secret_password_lookup_binary_sync(schema(), nullptr, &error, "service", service_.c_str(),
                                           "account", account.c_str(), nullptr);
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
    const std::string label = "Orvella " + account;
    secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(),
                               nullptr, &error, "service", service_.c_str(), "account",
                               account.c_str(), nullptr);
    if (error != nullptr) {
        return Unexpected{take_error(error)};
    }
    return {};
}

Result<void, SecretStoreError> SecretServiceStore::remove(const std::string& account) {
    GError* error = nullptr;
    secret_password_clear_sync(schema(), nullptr, &error, "service", service_.c_str(), "account",
                               account.c_str(), nullptr);
    if (error != nullptr) {
        return Unexpected{take_error(error)};
    }
    return {};
}

}  // namespace orvella::capabilities::secret
