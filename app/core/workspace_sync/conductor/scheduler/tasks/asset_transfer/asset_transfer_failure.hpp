// Which server failures of an asset upload or download are worth another try: the ones a later
// attempt can get past (throttling, a garbled or lost answer, a server fault). Every other one
// (credentials, a missing or refused asset, a conflict) would fail the same way again.
#pragma once

#include "app/core/effects/http/cloud_error.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::asset_transfer {

inline bool is_temporary_asset_transfer_failure(const effects::http::types::CloudError& error) {
    using effects::http::types::CloudError;
    return orvella::holds_alternative<CloudError::TooManyRequests>(error.value) ||
           orvella::holds_alternative<CloudError::ParseError>(error.value) ||
           orvella::holds_alternative<CloudError::NetworkError>(error.value) ||
           orvella::holds_alternative<CloudError::ServerError>(error.value);
}

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::asset_transfer
