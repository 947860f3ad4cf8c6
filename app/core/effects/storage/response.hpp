// What a storage request's answer means to the state that asked: the typed read, write, delete,
// rename and list answers, the stored-file failure, and the result of reading one stored record.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/effects/storage/path.hpp"
#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::effects::storage::payload {

// The whole content of one file. Printed as its size only: file contents never reach a log.
struct StoragePayload {
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const StoragePayload&, const StoragePayload&) = default;
};

inline std::string to_string(const StoragePayload& payload) {
    return std::to_string(payload.bytes.size()) + " bytes";
}

}  // namespace orvella::effects::storage::payload

namespace orvella::effects::storage::stored {

// Why a stored record could not be turned into bytes or read back from them.
struct FileError {
    struct Encode {
        std::string message;
        friend bool operator==(const Encode&, const Encode&) = default;
    };
    struct Decode {
        std::string message;
        friend bool operator==(const Decode&, const Decode&) = default;
    };
    Variant<Encode, Decode> value;
    friend bool operator==(const FileError&, const FileError&) = default;
};

inline std::string to_string(const FileError& error) {
    if (const auto* encode = orvella::get_if<FileError::Encode>(&error.value)) {
        return "encode: " + encode->message;
    }
    return "decode: " + orvella::get<FileError::Decode>(error.value).message;
}

}  // namespace orvella::effects::storage::stored

namespace orvella::effects::storage::response {

// The shell's answer of any kind (request.hpp). Each typed answer is made from it by `from`: the
// expected kind maps one to one, the shell's `error` keeps its text and kind, and any other kind
// becomes the typed error with a fixed text, so a state never sees an answer it did not ask for.
struct StorageResponse;

struct StorageReadResponse {
    struct Found {
        payload::StoragePayload payload;
        friend bool operator==(const Found&, const Found&) = default;
    };
    struct NotFound {
        friend bool operator==(const NotFound&, const NotFound&) = default;
    };
    // The shell's text and kind of failure, in that order.
    struct ReadError {
        std::string message;
        StorageFailureKind kind = StorageFailureKind::NotWritable;
        friend bool operator==(const ReadError&, const ReadError&) = default;
    };
    Variant<Found, NotFound, ReadError> value;

    static StorageReadResponse from(StorageResponse response);
    friend bool operator==(const StorageReadResponse&, const StorageReadResponse&) = default;
};

struct StorageWriteResponse {
    struct Written {
        friend bool operator==(const Written&, const Written&) = default;
    };
    // The shell's text and kind of failure, in that order.
    struct WriteError {
        std::string message;
        StorageFailureKind kind = StorageFailureKind::NotWritable;
        friend bool operator==(const WriteError&, const WriteError&) = default;
    };
    Variant<Written, WriteError> value;

    static StorageWriteResponse from(StorageResponse response);
    friend bool operator==(const StorageWriteResponse&, const StorageWriteResponse&) = default;
};

struct StorageDeleteResponse {
    struct Deleted {
        friend bool operator==(const Deleted&, const Deleted&) = default;
    };
    // The shell's text and kind of failure, in that order.
    struct DeleteError {
        std::string message;
        StorageFailureKind kind = StorageFailureKind::NotWritable;
        friend bool operator==(const DeleteError&, const DeleteError&) = default;
    };
    Variant<Deleted, DeleteError> value;

    // Both `deleted` (a file) and `removed` (a directory) are success.
    static StorageDeleteResponse from(StorageResponse response);
    friend bool operator==(const StorageDeleteResponse&, const StorageDeleteResponse&) = default;
};

struct StorageRenameResponse {
    struct Renamed {
        friend bool operator==(const Renamed&, const Renamed&) = default;
    };
    // The shell's text and kind of failure, in that order.
    struct RenameError {
        std::string message;
        StorageFailureKind kind = StorageFailureKind::NotWritable;
        friend bool operator==(const RenameError&, const RenameError&) = default;
    };
    Variant<Renamed, RenameError> value;

    static StorageRenameResponse from(StorageResponse response);
    friend bool operator==(const StorageRenameResponse&, const StorageRenameResponse&) = default;
};

struct StorageListResponse {
    // In the shell's order: sorted by path text.
    struct Listed {
        std::vector<path::StoragePath> entries;
        friend bool operator==(const Listed&, const Listed&) = default;
    };
    // The shell's text and kind of failure, in that order.
    struct ListError {
        std::string message;
        StorageFailureKind kind = StorageFailureKind::NotWritable;
        friend bool operator==(const ListError&, const ListError&) = default;
    };
    Variant<Listed, ListError> value;

    static StorageListResponse from(StorageResponse response);
    friend bool operator==(const StorageListResponse&, const StorageListResponse&) = default;
};

inline std::string to_string(const StorageReadResponse& response) {
    if (const auto* found = orvella::get_if<StorageReadResponse::Found>(&response.value)) {
        return "found " + payload::to_string(found->payload);
    }
    if (const auto* error = orvella::get_if<StorageReadResponse::ReadError>(&response.value)) {
        return "read error: " + error->message;
    }
    return "not found";
}

inline std::string to_string(const StorageWriteResponse& response) {
    const auto* error = orvella::get_if<StorageWriteResponse::WriteError>(&response.value);
    return error ? "write error: " + error->message : "written";
}

inline std::string to_string(const StorageDeleteResponse& response) {
    const auto* error = orvella::get_if<StorageDeleteResponse::DeleteError>(&response.value);
    return error ? "delete error: " + error->message : "deleted";
}

inline std::string to_string(const StorageRenameResponse& response) {
    const auto* error = orvella::get_if<StorageRenameResponse::RenameError>(&response.value);
    return error ? "rename error: " + error->message : "renamed";
}

// A stored record type parses itself from a file's bytes.
template <class R>
concept StoredRecord = requires(payload::StoragePayload payload) {
    { R::from_payload(std::move(payload)) } -> std::same_as<Result<R, stored::FileError>>;
};

// A read of one stored record: the parsed record, no such file, or why it cannot be had. A
// damaged file stays a failure, never a missing one.
template <StoredRecord R>
struct FileReadResult {
    struct Found {
        R record;
    };
    struct Missing {};
    struct Failed {
        std::string message;
        // The bytes were read but do not parse: the file itself is damaged, and reading it again
        // cannot help.
        bool damaged = false;
        // What the shell met when the read itself failed.
        StorageFailureKind kind = StorageFailureKind::NotWritable;
    };
    Variant<Found, Missing, Failed> value;

    // Parses found bytes; a parse failure and a read failure both carry their text.
    static FileReadResult from_read(StorageReadResponse response) {
        if (auto* found = orvella::get_if<StorageReadResponse::Found>(&response.value)) {
            auto parsed = R::from_payload(std::move(found->payload));
            if (!parsed) {
                return FileReadResult{Failed{stored::to_string(parsed.error()), true}};
            }
            return FileReadResult{Found{std::move(parsed).value()}};
        }
        if (auto* error = orvella::get_if<StorageReadResponse::ReadError>(&response.value)) {
            return FileReadResult{Failed{std::move(error->message), false, error->kind}};
        }
        return FileReadResult{Missing{}};
    }
};

}  // namespace orvella::effects::storage::response

ORVELLA_WIRE_VARIANT(orvella::effects::storage::response::StorageReadResponse,
                     "StorageReadResponse", 3, found, notFound, readError);
ORVELLA_WIRE_VARIANT(orvella::effects::storage::response::StorageWriteResponse,
                     "StorageWriteResponse", 2, written, writeError);
ORVELLA_WIRE_VARIANT(orvella::effects::storage::response::StorageDeleteResponse,
                     "StorageDeleteResponse", 2, deleted, deleteError);
ORVELLA_WIRE_VARIANT(orvella::effects::storage::response::StorageRenameResponse,
                     "StorageRenameResponse", 2, renamed, renameError);
ORVELLA_WIRE_VARIANT(orvella::effects::storage::response::StorageListResponse,
                     "StorageListResponse", 2, listed, listError);
ORVELLA_WIRE_DECLARE(orvella::effects::storage::response::StorageReadResponse);
ORVELLA_WIRE_DECLARE(orvella::effects::storage::response::StorageWriteResponse);
ORVELLA_WIRE_DECLARE(orvella::effects::storage::response::StorageDeleteResponse);
ORVELLA_WIRE_DECLARE(orvella::effects::storage::response::StorageRenameResponse);
