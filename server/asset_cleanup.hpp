// Removing asset bytes no client can need any more. A re-key snapshot makes the workspace whole on
// the new ring, and clients then read only that generation's versions, so older generations'
// assets that none of its versions binds are dead weight (and still count against the quota).
// A deleted account takes its assets with it.
#pragma once

#include <cstdint>
#include <string>

#include "server/context.hpp"

namespace orvella::devserver::asset_cleanup {

// After a snapshot on `generation`: drops the account's assets of older generations that no
// version of `generation` binds.
void drop_unbound_older_assets(Context& context, const std::string& user_id,
                               std::uint32_t generation);

void drop_account_assets(Context& context, const std::string& user_id);

}  // namespace orvella::devserver::asset_cleanup
