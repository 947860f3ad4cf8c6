// The storage capability: files in the shell's private storage folder. Each request is answered
// once; failures of the work travel in the answer's `error` case.
#pragma once

#include <string>
#include <vector>

#include "app/core/effects/answer_of.hpp"
#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/effects/storage/path.hpp"
#include "app/core/effects/storage/response.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::effects::storage {

struct StorageRequest {
    struct Read {
        path::StorageFilePath path;
        friend bool operator==(const Read&, const Read&) = default;
    };
    // Writes to `temporary_path`, then moves that file over `path`; the core's temporary path is
    // always the final one followed by ".tmp".
    struct Write {
        path::StorageFilePath temporary_path;
        path::StorageFilePath path;
        payload::StoragePayload value;
        friend bool operator==(const Write&, const Write&) = default;
    };
    struct Rename {
        path::StorageFilePath source;
        path::StorageFilePath destination;
        friend bool operator==(const Rename&, const Rename&) = default;
    };
    struct ListDir {
        path::StorageDirectoryPath path;
        friend bool operator==(const ListDir&, const ListDir&) = default;
    };
    struct DeleteFile {
        path::StorageFilePath path;
        friend bool operator==(const DeleteFile&, const DeleteFile&) = default;
    };
    // Removes the directory with everything in it.
    struct DeleteDir {
        path::StorageDirectoryPath path;
        friend bool operator==(const DeleteDir&, const DeleteDir&) = default;
    };
    Variant<Read, Write, Rename, ListDir, DeleteFile, DeleteDir> value;
    friend bool operator==(const StorageRequest&, const StorageRequest&) = default;
};

}  // namespace orvella::effects::storage

namespace orvella::effects::storage::response {

// The shell's answer to any storage request. The order is the wire's: the empty cases sit
// between `found` and `error`, and `listed` between `renamed` and `removed`.
struct StorageResponse {
    struct Found {
        payload::StoragePayload payload;
        friend bool operator==(const Found&, const Found&) = default;
    };
    struct NotFound {
        friend bool operator==(const NotFound&, const NotFound&) = default;
    };
    struct Written {
        friend bool operator==(const Written&, const Written&) = default;
    };
    struct Deleted {
        friend bool operator==(const Deleted&, const Deleted&) = default;
    };
    struct Renamed {
        friend bool operator==(const Renamed&, const Renamed&) = default;
    };
    // Full relative paths, sorted by their text.
    struct Listed {
        std::vector<path::StoragePath> entries;
        friend bool operator==(const Listed&, const Listed&) = default;
    };
    struct Removed {
        friend bool operator==(const Removed&, const Removed&) = default;
    };
    // The failure's description, then what kind of failure it was: the kind follows the text,
    // so a decoder that reads the text alone reads the rest of the answer as before.
    struct Error {
        std::string message;
        StorageFailureKind kind = StorageFailureKind::NotWritable;
        friend bool operator==(const Error&, const Error&) = default;
    };
    Variant<Found, NotFound, Written, Deleted, Renamed, Listed, Removed, Error> value;
    friend bool operator==(const StorageResponse&, const StorageResponse&) = default;
};

}  // namespace orvella::effects::storage::response

ORVELLA_EFFECT_ANSWER(orvella::effects::storage::StorageRequest,
                      orvella::effects::storage::response::StorageResponse);

ORVELLA_WIRE_VARIANT(orvella::effects::storage::StorageRequest, "StorageRequest", 6, read, write,
                     rename, listDir, deleteFile, deleteDir);
ORVELLA_WIRE_VARIANT(orvella::effects::storage::response::StorageResponse, "StorageResponse", 8,
                     found, notFound, written, deleted, renamed, listed, removed, error);
ORVELLA_WIRE_DECLARE(orvella::effects::storage::StorageRequest);
ORVELLA_WIRE_DECLARE(orvella::effects::storage::response::StorageResponse);
