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

}  // namespace orvella::e2e
