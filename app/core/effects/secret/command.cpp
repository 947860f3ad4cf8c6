#include "app/core/effects/secret/command.hpp"

#include <string>
#include <string_view>

#include "app/core/shared/logging/panic.hpp"

namespace orvella::effects::secret::command {

namespace {

[[noreturn]] void unreachable(std::string_view what) {
    shared::panic("internal error: entered unreachable code: " + std::string(what));
}

}  // namespace

SecretFetchResponse fetch_response(SecretResponse response) {
    if (auto* missing = std::get_if<SecretResponse::Missing>(&response.value)) {
        return {SecretFetchResponse::Missing{std::move(missing->key)}};
    }
    if (auto* fetched = std::get_if<SecretResponse::Fetched>(&response.value)) {
        return {SecretFetchResponse::Fetched{std::move(fetched->secret)}};
    }
    if (auto* error = std::get_if<SecretResponse::FetchError>(&response.value)) {
        return {SecretFetchResponse::FetchError{std::move(error->key), std::move(error->message)}};
    }
    unreachable("fetch only produces Missing, Fetched, or FetchError");
}

SecretStoreResponse store_response(SecretResponse response) {
    if (auto* stored = std::get_if<SecretResponse::Stored>(&response.value)) {
        return {SecretStoreResponse::Stored{std::move(stored->key)}};
    }
    if (auto* error = std::get_if<SecretResponse::StoreError>(&response.value)) {
        return {SecretStoreResponse::StoreError{std::move(error->message)}};
    }
    unreachable("store only produces Stored or StoreError");
}

SecretDeleteResponse delete_response(SecretResponse response) {
    if (auto* deleted = std::get_if<SecretResponse::Deleted>(&response.value)) {
        return {SecretDeleteResponse::Deleted{std::move(deleted->key)}};
    }
    if (auto* error = std::get_if<SecretResponse::DeleteError>(&response.value)) {
        return {SecretDeleteResponse::DeleteError{std::move(error->message)}};
    }
    unreachable("delete only produces Deleted or DeleteError");
}

}  // namespace orvella::effects::secret::command
