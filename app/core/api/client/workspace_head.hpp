// The server's head of the workspace chain: the ring generation and cursor of the newest
// accepted workspace version. Named in the client snapshot and in the conflicts of a push.
#pragma once

#include <string>

#include "app/core/api/json/codec.hpp"
#include "app/core/api/ring/generation.hpp"
#include "app/core/api/workspace/cursor.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::api::client {

struct WorkspaceHead {
    ring::RingGeneration ring_generation;
    workspace::versions::Cursor cursor;
    friend bool operator==(const WorkspaceHead&, const WorkspaceHead&) = default;
};

// "workspace @ cursor <cursor> ring generation <generation>".
std::string to_string(const WorkspaceHead& head);
std::string debug_string(const WorkspaceHead& head);

}  // namespace orvella::api::client

ORVELLA_WIRE_DEBUG_SAFE(orvella::api::client::WorkspaceHead);
ORVELLA_API_JSON(orvella::api::client::WorkspaceHead);
