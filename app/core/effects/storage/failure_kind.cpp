#include "app/core/effects/storage/failure_kind.hpp"

#include <array>

namespace orvella::effects::storage {

namespace {

// The shell's words for a full disk or quota (ENOSPC, EDQUOT).
constexpr std::array<std::string_view, 2> full_disk{"No space left on device",
                                                    "Disk quota exceeded"};

}  // namespace

StorageFailureKind storage_failure_kind(std::string_view error) {
    for (const auto words : full_disk) {
        if (error.find(words) != std::string_view::npos) {
            return StorageFailureKind::DiskFull;
        }
    }
    return StorageFailureKind::NotWritable;
}

std::string_view to_string(StorageFailureKind kind) {
    return kind == StorageFailureKind::DiskFull ? "disk full" : "not writable";
}

}  // namespace orvella::effects::storage
