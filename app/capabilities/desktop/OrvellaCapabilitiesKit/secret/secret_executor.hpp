// Carries out the core's secret requests against a secret store and answers each at once: a
// missing item is `missing` on fetch and `deleted` on delete, never a failure.
#pragma once

#include <string>
#include <string_view>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/executors.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/resolver.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/secret/secret_store.hpp"

namespace orvella::capabilities::secret {

// The kind of item an account names, for log lines that must not show the account itself.
std::string_view diagnostic_secret_kind(std::string_view account);

class SecretExecutor final : public SecretExecutorPort {
  public:
    SecretExecutor(Resolver& resolver, SecretStore& store);
    void execute(std::uint32_t request_id, const effects::secret::SecretRequest& request) override;

    effects::secret::SecretResponse perform(const effects::secret::SecretRequest& request);

  private:
    Resolver& resolver_;
    SecretStore& store_;
};

}  // namespace orvella::capabilities::secret
