// The Linux facilities behind every executor, owned for the application's life: the network's
// kept connections, the clock, the Secret Service and the storage root.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/core.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/connection_pool.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/secret/secret_store.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/time/clock.hpp"

namespace orvella::capabilities {

class LinuxCapabilities {
  public:
    // `device_identity` is the identity the launch chose (a local development build's is its data
    // folder's); without one the device executor reports the machine's.
    explicit LinuxCapabilities(std::optional<std::string> device_identity = std::nullopt);
    ~LinuxCapabilities();
    LinuxCapabilities(const LinuxCapabilities&) = delete;
    LinuxCapabilities& operator=(const LinuxCapabilities&) = delete;

    // One executor per kind, each answering through `resolver` (the effect executor).
    ExecutorSet executors(Resolver& resolver);

  private:
    network::ConnectionPool network_;
    time::RealClock clock_;
    std::unique_ptr<secret::SecretStore> secrets_;
    std::filesystem::path storage_root_;
    std::optional<std::string> device_identity_;
};

}  // namespace orvella::capabilities
