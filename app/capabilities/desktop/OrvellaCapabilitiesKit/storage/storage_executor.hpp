// Carries out the core's storage requests below one root on a thread of its own, in the order they
// came, and answers each on the main thread, so a large file or a slow disk never stops the
// window: writes go through the temporary file the core names (written, synced, renamed, folder
// synced); files are 0600, folders 0700; a path that could leave the root, a folder given as a
// file and a file too large to answer with are refused with an error answer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/executors.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/resolver.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/serial_worker.hpp"
#include "app/core/effects/storage/response.hpp"

namespace orvella::capabilities::storage {

// The largest file read: far beyond anything the core writes (an account's whole workspace is
// held to 256 MiB on the server), and well within the 2 GiB an answer can carry.
inline constexpr std::uint64_t largest_readable_file = 1ull << 30;

class StorageExecutor final : public StorageExecutorPort {
  public:
    StorageExecutor(Resolver& resolver, std::filesystem::path root);
    StorageExecutor(const StorageExecutor&) = delete;
    StorageExecutor& operator=(const StorageExecutor&) = delete;
    // Waits for the request being carried out; answers not yet given are dropped.
    ~StorageExecutor() override;
    void execute(std::uint32_t request_id,
                 const effects::storage::StorageRequest& request) override;

    // The answer to one request, without resolving it.
    effects::storage::response::StorageResponse perform(
        const effects::storage::StorageRequest& request) const;

  private:
    Resolver& resolver_;
    std::filesystem::path root_;
    // Main thread only: cleared when the executor ends, so answers posted later are dropped.
    std::shared_ptr<bool> alive_;
    // Last, so that it ends first: the task in progress still sees the root.
    SerialWorker worker_;
};

// The answer to a request whose system call failed with `error_number`: the system's text, which
// is the locale's, and the kind the core reads (a full disk or quota, or any other failure).
effects::storage::response::StorageResponse system_failure(int error_number);

// The answer to one request carried out below `root`, as the executor gives it.
effects::storage::response::StorageResponse perform_below(
    const std::filesystem::path& root, const effects::storage::StorageRequest& request);

}  // namespace orvella::capabilities::storage
