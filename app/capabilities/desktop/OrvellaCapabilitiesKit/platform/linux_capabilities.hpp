// The Linux facilities behind every executor, owned for the application's life: the network
// access manager, the clock, the Secret Service and the storage root.
#pragma once

#include <QNetworkAccessManager>
#include <filesystem>
#include <memory>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/core.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/secret/secret_store.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/time/clock.hpp"

namespace orvella::capabilities {

class LinuxCapabilities {
  public:
    LinuxCapabilities();
    ~LinuxCapabilities();
    LinuxCapabilities(const LinuxCapabilities&) = delete;
    LinuxCapabilities& operator=(const LinuxCapabilities&) = delete;

    // One executor per kind, each answering through `resolver` (the effect executor).
    ExecutorSet executors(Resolver& resolver);

  private:
    QNetworkAccessManager network_;
    time::RealClock clock_;
    std::unique_ptr<secret::SecretStore> secrets_;
    std::filesystem::path storage_root_;
};

}  // namespace orvella::capabilities
