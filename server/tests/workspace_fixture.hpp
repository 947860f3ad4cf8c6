// An account whose workspace the tests push to and list, and the second device whose admission
// opens the account's next ring generation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/api/workspace/version.hpp"
#include "server/tests/harness.hpp"

namespace orvella::devserver::testing {

struct Workspace {
    Harness harness;
    Account account = harness.sign_up("ada@example.com");

    // A version of the account's workspace, encrypted to its device alone.
    api::workspace::versions::PostWorkspaceVersionRequest version(
        api::workspace::versions::WorkspaceVersionKind kind, std::uint32_t basis_ring,
        std::uint32_t basis_cursor, std::uint32_t payload_ring,
        const std::string& text = "change") const;

    Result<api::workspace::versions::PostWorkspaceVersionResponse, CloudError> push(
        const api::workspace::versions::PostWorkspaceVersionRequest& request) const;

    // The cursors the listing of `ring` gives after `after`.
    std::vector<std::uint32_t> cursors(std::uint32_t ring,
                                       std::optional<std::uint32_t> after) const;

    // Another device of the account, pending.
    Device add_second_device();
    // Admits the device: it joins, and the account's ring moves to the next generation.
    void admit(const Device& device) const;
    // Opens ring generation 2 by admitting another device.
    void open_second_ring();
};

}  // namespace orvella::devserver::testing
