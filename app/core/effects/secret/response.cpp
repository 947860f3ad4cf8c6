/*
 * Renders the narrowed keychain answers as text: a prefix for the outcome, followed by the key,
 * the failure message or both. Keys and secrets go through their own to_string overloads, so the
 * form of a name is decided in one place.
 */
#include "app/core/effects/secret/response.hpp"

#include "lib/variant/overloaded.hpp"

namespace orvella::effects::secret {

std::string to_string(const SecretFetchResponse& response) {
    return orvella::visit(Overloaded{
                              [&](const SecretFetchResponse::Missing& missing) -> std::string {
                                  return "missing: " + to_string(missing.key);
                              },
                              [&](const SecretFetchResponse::Fetched& fetched) -> std::string {
                                  // Uses the secret's own text form, which prints the key and
                                  // leaves the content out: key k gives "fetched: secret: k".
                                  return "fetched: " + to_string(fetched.secret);
                              },
                              [&](const SecretFetchResponse::FetchError& error) -> std::string {
                                  return "fetch error: " + to_string(error.key) + ": " +
                                         error.message;
                              },
                          },
                          response.value);
}

std::string to_string(const SecretStoreResponse& response) {
    if (const auto* stored = orvella::get_if<SecretStoreResponse::Stored>(&response.value)) {
        return "stored: " + to_string(stored->key);
    }
    // The variant has two cases, so a null get_if above means it holds StoreError.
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
