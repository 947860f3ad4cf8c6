/*
 * Builds workspace requests and sends them as the account's first device. Making a version and
 * pushing it are separate steps, so a test can change a request or send the same one twice, and
 * the cursors are then read back from the server's listing. A second device also takes two steps:
 * it is added first, then admitted with the first device's token.
 */
#include "server/tests/workspace_fixture.hpp"

#include <gtest/gtest.h>

#include "app/core/api/client/admit.hpp"

namespace orvella::devserver::testing {

namespace versions = api::workspace::versions;
using api::ring::RingGeneration;

// The ring generations of basis and payload are separate, so a test can make them disagree. Each
// call draws a new operation id, so a replay has to reuse the returned request.
versions::PostWorkspaceVersionRequest Workspace::version(versions::WorkspaceVersionKind kind,
                                                         std::uint32_t basis_ring,
                                                         std::uint32_t basis_cursor,
                                                         std::uint32_t payload_ring,
                                                         const std::string& text) const {
    return {api::id::WorkspaceVersionOperationId::generate(),
            {RingGeneration(basis_ring), versions::Cursor(basis_cursor)},
            {kind,
             {RingGeneration(payload_ring), encrypted_to({account.identity.to_recipient()}, text)},
             {}}};
}

Result<versions::PostWorkspaceVersionResponse, CloudError> Workspace::push(
    const versions::PostWorkspaceVersionRequest& request) const {
    return harness.typed<versions::PostWorkspaceVersionResponse>(
        harness.request(Method::Post, {WorkspaceEndpoint{WorkspaceEndpoint::Versions{}}},
                        account.device.token, body(request)));
}

std::vector<std::uint32_t> Workspace::cursors(std::uint32_t ring,
                                              std::optional<std::uint32_t> after) const {
    // Left empty, it asks for the listing from its start.
    std::optional<versions::Cursor> after_cursor;
    if (after) {
        after_cursor = versions::Cursor(*after);
    }
    const auto listed = harness.typed<versions::GetWorkspaceVersionsResponse>(harness.request(
        Method::Get,
        {WorkspaceEndpoint{WorkspaceEndpoint::VersionsAfter{RingGeneration(ring), after_cursor}}},
        account.device.token));
    std::vector<std::uint32_t> found;
    for (const auto& listed_version : listed.value().versions) {
        found.push_back(listed_version.cursor.value());
    }
    return found;
}

Device Workspace::add_second_device() {
    // Only the recipient of the new identity is used, and the identity itself is dropped.
    return harness.add_device("ada@example.com",
                              encryption::passphrase::Identity::generate().to_recipient());
}

void Workspace::admit(const Device& device) const {
    const auto admitted = harness.typed<api::client::admit::PostClientAdmitResponse>(
        harness.request(Method::Post, {ClientEndpoint::Admit}, account.device.token,
                        body(api::client::admit::PostClientAdmitRequest{device.client_id})));
    // A failure here returns from admit alone, and the caller carries on.
    ASSERT_TRUE(admitted) << failure_of(admitted);
}

void Workspace::open_second_ring() {
    admit(add_second_device());
}

}  // namespace orvella::devserver::testing
