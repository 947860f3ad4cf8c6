// A store of secret texts by account, under the application's service: the Secret Service on
// Linux, an in-memory map in tests.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "lib/result/result.hpp"

namespace orvella::capabilities::secret {

// The text that reaches the core as the failure message.
struct SecretStoreError {
    std::string message;
};

class SecretStore {
  public:
    virtual ~SecretStore() = default;
    // None when no item exists for the account.
    virtual Result<std::optional<std::string>, SecretStoreError> fetch(
        const std::string& account) = 0;
    // Creates the item or replaces its value.
    virtual Result<void, SecretStoreError> store(const std::string& account,
                                                 const std::string& value) = 0;
    // Succeeds when nothing was there to delete.
    virtual Result<void, SecretStoreError> remove(const std::string& account) = 0;
    // From another thread: ends the call in progress, which then fails. Nothing for a store
    // whose calls cannot hang.
    virtual void cancel() {}
};

class InMemorySecretStore final : public SecretStore {
  public:
    Result<std::optional<std::string>, SecretStoreError> fetch(const std::string& account) override;
    Result<void, SecretStoreError> store(const std::string& account,
                                         const std::string& value) override;
    Result<void, SecretStoreError> remove(const std::string& account) override;

    // Every operation fails with this message while it is set.
    std::optional<std::string> failure;
    std::map<std::string, std::string> items;
};

}  // namespace orvella::capabilities::secret
