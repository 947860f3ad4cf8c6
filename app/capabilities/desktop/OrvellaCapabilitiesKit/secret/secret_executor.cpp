#include "app/capabilities/desktop/OrvellaCapabilitiesKit/secret/secret_executor.hpp"

#include <fmt/format.h>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "lib/log/log.hpp"

namespace orvella::capabilities::secret {
namespace {

using effects::secret::SecretRequest;
using effects::secret::SecretResponse;
using log_category::secret;

}  // namespace

std::string_view diagnostic_secret_kind(std::string_view account) {
    if (account.ends_with(".clientToken")) {
        return "client_token";
    }
    if (account.ends_with(".clientAccessState")) {
        return "client_access_state";
    }
    if (account.ends_with(".encryptionPassphrase")) {
        return "encryption_passphrase";
    }
    return "other";
}

SecretExecutor::SecretExecutor(Resolver& resolver, SecretStore& store)
    : resolver_(resolver), store_(store) {}

void SecretExecutor::execute(std::uint32_t request_id, const SecretRequest& request) {
    resolver_.answer(request_id, perform(request));
}

SecretResponse SecretExecutor::perform(const SecretRequest& request) {
    if (const auto* fetch = orvella::get_if<SecretRequest::Fetch>(&request.value)) {
        const auto kind = diagnostic_secret_kind(fetch->key.value);
        ORVELLA_LOG_DEBUG(secret, fmt::format("fetching secret kind={}", kind));
        auto found = store_.fetch(fetch->key.value);
        if (!found) {
            ORVELLA_LOG_ERROR(
                secret, fmt::format("secret fetch failed kind={} category=secret_service", kind));
            return {SecretResponse::FetchError{fetch->key, found.error().message}};
        }
        if (!found.value()) {
            ORVELLA_LOG_DEBUG(secret, fmt::format("secret not found kind={}", kind));
            return {SecretResponse::Missing{fetch->key}};
        }
        ORVELLA_LOG_DEBUG(secret, fmt::format("secret fetched kind={}", kind));
        return {SecretResponse::Fetched{{fetch->key, std::move(*found.value())}}};
    }
    if (const auto* store = orvella::get_if<SecretRequest::Store>(&request.value)) {
        const auto kind = diagnostic_secret_kind(store->secret.key.value);
        ORVELLA_LOG_DEBUG(secret, fmt::format("storing secret kind={}", kind));
        auto stored = store_.store(store->secret.key.value, store->secret.value);
        if (!stored) {
            ORVELLA_LOG_ERROR(
                secret, fmt::format("secret store failed kind={} category=secret_service", kind));
            return {SecretResponse::StoreError{stored.error().message}};
        }
        ORVELLA_LOG_INFO(secret, fmt::format("secret stored kind={}", kind));
        return {SecretResponse::Stored{store->secret.key}};
    }
    const auto& remove = orvella::get<SecretRequest::Delete>(request.value);
    const auto kind = diagnostic_secret_kind(remove.key.value);
    ORVELLA_LOG_DEBUG(secret, fmt::format("deleting secret kind={}", kind));
    auto removed = store_.remove(remove.key.value);
    if (!removed) {
        ORVELLA_LOG_ERROR(
            secret, fmt::format("secret delete failed kind={} category=secret_service", kind));
        return {SecretResponse::DeleteError{removed.error().message}};
    }
    ORVELLA_LOG_INFO(secret, fmt::format("secret deleted kind={}", kind));
    return {SecretResponse::Deleted{remove.key}};
}

}  // namespace orvella::capabilities::secret
