#include "app/core/effects/secret/response.hpp"

namespace orvella::effects::secret {

std::string to_string(const SecretFetchResponse& response) {
    if (const auto* missing = orvella::get_if<SecretFetchResponse::Missing>(&response.value)) {
        return "missing: " + to_string(missing->key);
    }
    if (const auto* fetched = orvella::get_if<SecretFetchResponse::Fetched>(&response.value)) {
        return "fetched: " + to_string(fetched->secret);
    }
    const auto& error = orvella::get<SecretFetchResponse::FetchError>(response.value);
    return "fetch error: " + to_string(error.key) + ": " + error.message;
}

std::string to_string(const SecretStoreResponse& response) {
    if (const auto* stored = orvella::get_if<SecretStoreResponse::Stored>(&response.value)) {
        return "stored: " + to_string(stored->key);
    }
    return "store error: " + orvella::get<SecretStoreResponse::StoreError>(response.value).message;
}

std::string to_string(const SecretDeleteResponse& response) {
    if (const auto* deleted = orvella::get_if<SecretDeleteResponse::Deleted>(&response.value)) {
        return "deleted: " + to_string(deleted->key);
    }
    return "delete error: " +
           orvella::get<SecretDeleteResponse::DeleteError>(response.value).message;
}

}  // namespace orvella::effects::secret
