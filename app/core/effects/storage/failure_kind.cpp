/*
 * Names a failure kind for the log; DiskFull is the only special case.
 */
#include "app/core/effects/storage/failure_kind.hpp"

namespace orvella::effects::storage {

std::string_view to_string(StorageFailureKind kind) {
    return kind == StorageFailureKind::DiskFull ? "disk full" : "not writable";
}

}  // namespace orvella::effects::storage
