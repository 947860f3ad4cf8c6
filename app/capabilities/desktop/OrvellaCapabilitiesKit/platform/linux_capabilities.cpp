/*
 * Builds the long-lived desktop facilities once and wires them into a set of executors. The HTTP
 * and SSE executors are given the same connection pool, while the time, secret and storage
 * executors get the clock, the secret store and the storage root. Answers go through the resolver
 * passed to executors(). The secret executor keeps plain references to that resolver and to the
 * store owned here, so the set must be destroyed before either of them.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/platform/linux_capabilities.hpp"

#include <string>
#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/clipboard/clipboard_executor.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/device/device_executor.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/http/http_executor.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/navigation/navigation_executor.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/system_proxy.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/secret/secret_executor.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/secret/secret_service_store.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/sse/sse_executor.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/storage/storage_executor.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/storage/storage_path.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/time/time_executor.hpp"
#include "app/core/shared/application_id.hpp"

namespace orvella::capabilities {

LinuxCapabilities::LinuxCapabilities(std::optional<std::string> device_identity)
    : secrets_(std::make_unique<secret::SecretServiceStore>(std::string(shared::application_id))),
      storage_root_(storage::default_storage_root()),
      device_identity_(std::move(device_identity)) {
    // The pool member already exists when this body runs, but executors() cannot have handed it
    // out yet, so the proxy configuration is in place before an executor can use the pool.
    network::use_system_proxy_configuration();
}

LinuxCapabilities::~LinuxCapabilities() = default;

ExecutorSet LinuxCapabilities::executors(Resolver& resolver) {
    ExecutorSet set;
    set.http = std::make_unique<http::HttpExecutor>(resolver, network_);
    set.time = std::make_unique<time::TimeExecutor>(resolver, clock_);
    // Passed by reference: the executor's destructor may still call cancel() on this store.
    set.secret = std::make_unique<secret::SecretExecutor>(resolver, *secrets_);
    set.device = std::make_unique<device::DeviceExecutor>(
        resolver, device::DeviceSources{.identity = device_identity_});
    set.sse = std::make_unique<sse::SseExecutor>(resolver, network_);
    set.storage = std::make_unique<storage::StorageExecutor>(resolver, storage_root_);
    set.clipboard = std::make_unique<clipboard::ClipboardExecutor>(resolver);
    set.navigation = std::make_unique<navigation::NavigationExecutor>(resolver);
    return set;
}

}  // namespace orvella::capabilities
