/*
 * Turns the answers of deletes, writes and empty server calls into the state of an
 * `OperationSlot`. The storage and secret answers share one template, which looks for their
 * failure case; the server answer is tested as a success-or-error value instead.
 */
#include "app/core/model/readiness/fallible_operation_ext.hpp"

#include <utility>

#include "lib/variant/variant.hpp"

namespace orvella::model::readiness {
namespace {

// Answers whose failure case is `Failure` with a `message`.
template <class Failure, class Response>
void resolve_by_failure_case(OperationSlot& slot, Response& response) {
    // Any case other than `Failure` counts as success, and what it carries, such as the key of a
    // deleted secret, is dropped. The message can be moved out because the callers own their
    // response by value.
    if (auto* failure = orvella::get_if<Failure>(&response.value)) {
        slot = OperationSlot::failed(std::move(failure->message));
    } else {
        slot = OperationSlot::done({});
    }
}

}  // namespace

void resolve_secret_delete(OperationSlot& slot, effects::secret::SecretDeleteResponse response) {
    resolve_by_failure_case<effects::secret::SecretDeleteResponse::DeleteError>(slot, response);
}

void resolve_storage_write(OperationSlot& slot,
                           effects::storage::response::StorageWriteResponse response) {
    resolve_by_failure_case<effects::storage::response::StorageWriteResponse::WriteError>(slot,
                                                                                          response);
}

void resolve_storage_delete(OperationSlot& slot,
                            effects::storage::response::StorageDeleteResponse response) {
    resolve_by_failure_case<effects::storage::response::StorageDeleteResponse::DeleteError>(
        slot, response);
}

void resolve_empty_cloud_response(OperationSlot& slot,
                                  const effects::http::types::EmptyCloudResponse& response) {
    // Only the text survives: `TooManyRequests{30}` and `TooManyRequests{}` leave the same failed
    // slot.
    slot = response ? OperationSlot::done({})
                    : OperationSlot::failed(effects::http::types::to_string(response.error()));
}

}  // namespace orvella::model::readiness
