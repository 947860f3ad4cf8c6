// The workspace versions the local server holds, read as a client of the account reads them.
#pragma once

#include <string>
#include <vector>

#include "app/core/api/ring/generation.hpp"
#include "app/core/api/workspace/version.hpp"
#include "tests/support/local_server.hpp"

namespace orvella::e2e {

// The versions of the ring generation, in the server's order; `token` is a client's token.
std::vector<api::workspace::versions::WorkspaceVersion> server_versions(
    const testing::support::LocalServer& server, const std::string& token,
    api::ring::RingGeneration ring);

// Pushes a change of that payload onto the server's head of the ring, as any client of the
// account can; the cursor the server gave it. Throws when the server refuses it.
api::workspace::versions::Cursor push_change(
    const testing::support::LocalServer& server, const std::string& token,
    api::ring::RingGeneration ring, encryption::encrypted_payload::EncryptedPayload payload);

}  // namespace orvella::e2e
