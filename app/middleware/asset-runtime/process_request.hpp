// asset_runtime::process_request: the asset worker's processing step, with its encryption helper.
// Every failure is an answer carrying the request's trace.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/core/effects/asset/request.hpp"
#include "app/core/effects/asset/response.hpp"
#include "app/core/effects/asset/runtime_error.hpp"
#include "app/middleware/asset-runtime/session_identity.hpp"
#include "lib/result/result.hpp"

namespace orvella::asset_runtime {

// Prepare and hydrate open the identity through `identity`, which runs the passphrase key
// derivation for the first of a session's requests only; forgetting wipes it. This belongs on
// the worker's thread.
effects::asset::AssetResponse process_request(SessionIdentity& identity,
                                              effects::asset::AssetRequest request);

// The failed answer of the request's own kind, for a request the worker can no longer take.
effects::asset::AssetResponse failure_response(const effects::asset::AssetRequest& request,
                                               std::string message);

// The content encrypted to every recipient; Encrypt when that fails.
Result<encryption::encrypted_payload::EncryptedPayload, effects::asset::AssetRuntimeError>
encrypt_bytes(const std::vector<encryption::recipient::Recipient>& recipients,
              std::span<const std::uint8_t> content);

}  // namespace orvella::asset_runtime
