// Secrets as Secret Service items through libsecret: attributes service (the application id) and
// account (the item's key). Calls are synchronous on the session bus.
#pragma once

#include <string>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/secret/secret_store.hpp"

namespace orvella::capabilities::secret {

class SecretServiceStore final : public SecretStore {
  public:
    explicit SecretServiceStore(std::string service);
    Result<std::optional<std::string>, SecretStoreError> fetch(const std::string& account) override;
    Result<void, SecretStoreError> store(const std::string& account,
                                         const std::string& value) override;
    Result<void, SecretStoreError> remove(const std::string& account) override;

  private:
    std::string service_;
};

}  // namespace orvella::capabilities::secret
