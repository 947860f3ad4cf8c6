// Secrets as Secret Service items through libsecret: attributes service (the application id) and
// account (the item's key), and a label a person can read in a keyring manager. Calls block on the
// session bus (the secret executor makes them on a thread of its own) and can be cancelled.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/secret/secret_store.hpp"

namespace orvella::capabilities::secret {

// What a keyring manager shows for the item: its kind, not the identifiers in the account.
std::string secret_item_label(std::string_view account);

class SecretServiceStore final : public SecretStore {
  public:
    explicit SecretServiceStore(std::string service);
    Result<std::optional<std::string>, SecretStoreError> fetch(const std::string& account) override;
    Result<void, SecretStoreError> store(const std::string& account,
                                         const std::string& value) override;
    Result<void, SecretStoreError> remove(const std::string& account) override;
    void cancel() override;

  private:
    class Call;

    std::string service_;
    std::mutex mutex_;
    // The GCancellable of the call in progress, if any.
    void* current_ = nullptr;
};

}  // namespace orvella::capabilities::secret
