// Builders of keychain requests. Each continuation receives the answer narrowed to its request's
// family; an answer of another family breaks the shell's contract and stops the core.
#pragma once

#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/effects/secret/response.hpp"
#include "app/core/effects/secret/secret.hpp"

namespace orvella::effects::secret::command {

SecretFetchResponse fetch_response(SecretResponse response);
SecretStoreResponse store_response(SecretResponse response);
SecretDeleteResponse delete_response(SecretResponse response);

// A missing item is an answer, not a failure: the continuation receives a SecretFetchResponse.
template <class E, class F>
runtime::Command<E> fetch(DeviceSecretKey key, F continuation) {
    return request_once<E>(
        SecretRequest{SecretRequest::Fetch{std::move(key)}},
        [continuation = std::move(continuation)](SecretResponse response) mutable {
            return continuation(fetch_response(std::move(response)));
        });
}

// Creates or replaces the item; the continuation receives a SecretStoreResponse.
template <class E, class F>
runtime::Command<E> store(DeviceSecret secret, F continuation) {
    return request_once<E>(
        SecretRequest{SecretRequest::Store{std::move(secret)}},
        [continuation = std::move(continuation)](SecretResponse response) mutable {
            return continuation(store_response(std::move(response)));
        });
}

// The continuation receives a SecretDeleteResponse.
template <class E, class F>
runtime::Command<E> delete_secret(DeviceSecretKey key, F continuation) {
    return request_once<E>(
        SecretRequest{SecretRequest::Delete{std::move(key)}},
        [continuation = std::move(continuation)](SecretResponse response) mutable {
            return continuation(delete_response(std::move(response)));
        });
}

}  // namespace orvella::effects::secret::command
