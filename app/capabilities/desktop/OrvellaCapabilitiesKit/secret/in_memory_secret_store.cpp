/*
 * Keeps secrets in a map in memory, behind the same results as a real store. While `failure` is
 * set, each call returns that message before touching the map, so the stored items stay as they
 * were.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/secret/secret_store.hpp"

namespace orvella::capabilities::secret {

Result<std::optional<std::string>, SecretStoreError> InMemorySecretStore::fetch(
    const std::string& account) {
    if (failure) {
        return Unexpected{SecretStoreError{*failure}};
    }
    const auto found = items.find(account);
    // An absent account is a success holding an empty optional, which SecretExecutor answers as
    // Missing.
    return found == items.end() ? std::optional<std::string>()
                                : std::optional<std::string>(found->second);
}

Result<void, SecretStoreError> InMemorySecretStore::store(const std::string& account,
                                                          const std::string& value) {
    if (failure) {
        return Unexpected{SecretStoreError{*failure}};
    }
    items[account] = value;
    return {};
}

Result<void, SecretStoreError> InMemorySecretStore::remove(const std::string& account) {
    if (failure) {
        return Unexpected{SecretStoreError{*failure}};
    }
    // Erasing an absent account changes nothing and still succeeds.
    items.erase(account);
    return {};
}

}  // namespace orvella::capabilities::secret
