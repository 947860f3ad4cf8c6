// Why a write did not reach the disk, in the terms a person can act on: the disk (or the
// person's quota) is full, or the data folder cannot be written to at all. The shell tells it
// with every failure it answers (request.hpp), from the system's own error number.
#pragma once

#include <cstdint>
#include <string_view>

#include "lib/wire/describe.hpp"

namespace orvella::effects::storage {

enum class StorageFailureKind : std::uint32_t {
    DiskFull,
    // Not writable, or any other failure: the data cannot be saved there.
    NotWritable,
};

// "disk full" or "not writable", for the log.
std::string_view to_string(StorageFailureKind kind);

}  // namespace orvella::effects::storage

ORVELLA_WIRE_ENUM(orvella::effects::storage::StorageFailureKind, "StorageFailureKind", DiskFull,
                  NotWritable);
