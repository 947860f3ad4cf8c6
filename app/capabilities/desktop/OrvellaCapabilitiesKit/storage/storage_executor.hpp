// Carries out the core's storage requests below one root, each at once: writes go through the
// temporary file the core names (written, synced, renamed, folder synced); files are 0600, folders
// 0700; a path that could leave the root is refused with an error answer.
#pragma once

#include <filesystem>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/executors.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/resolver.hpp"
#include "app/core/effects/storage/response.hpp"

namespace orvella::capabilities::storage {

class StorageExecutor final : public StorageExecutorPort {
  public:
    StorageExecutor(Resolver& resolver, std::filesystem::path root);
    void execute(std::uint32_t request_id,
                 const effects::storage::StorageRequest& request) override;

    // The answer to one request, without resolving it.
    effects::storage::response::StorageResponse perform(
        const effects::storage::StorageRequest& request) const;

  private:
    Resolver& resolver_;
    std::filesystem::path root_;
};

// The answer to one request carried out below `root`, as the executor gives it.
effects::storage::response::StorageResponse perform_below(
    const std::filesystem::path& root, const effects::storage::StorageRequest& request);

}  // namespace orvella::capabilities::storage
