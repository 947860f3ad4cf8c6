// Resolving a readiness slot from the answer of a request that yields no value: the slot is
// done with success, or failed with the answer's failure text. Whatever the slot held before is
// replaced.
#pragma once

#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/secret/response.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/state_machine/readiness/fallible_operation.hpp"

namespace orvella::model::readiness {

using OperationSlot = state_machine::readiness::FallibleOperation<>;

void resolve_secret_delete(OperationSlot& slot, effects::secret::SecretDeleteResponse response);
void resolve_storage_write(OperationSlot& slot,
                           effects::storage::response::StorageWriteResponse response);
void resolve_storage_delete(OperationSlot& slot,
                            effects::storage::response::StorageDeleteResponse response);
// A server failure is kept as its display text.
void resolve_empty_cloud_response(OperationSlot& slot,
                                  const effects::http::types::EmptyCloudResponse& response);

}  // namespace orvella::model::readiness
