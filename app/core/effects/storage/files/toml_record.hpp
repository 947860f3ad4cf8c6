// What every TOML state file shares: the payload of its document, and the lenient reading of
// its top-level table (unknown keys stay unread) with the reader's refusals as decode errors.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "app/core/api/json/document.hpp"
#include "app/core/effects/storage/files/toml_document.hpp"
#include "app/core/effects/storage/response.hpp"
#include "lib/result/result.hpp"

namespace orvella::effects::storage::files::toml_record {

using payload::StoragePayload;
using stored::FileError;

inline Result<StoragePayload, FileError> to_payload(const api::json::Written& document) {
    auto text = toml_document::write(document);
    if (!text) {
        return Unexpected(FileError{FileError::Encode{std::move(text).error()}});
    }
    return StoragePayload{{text->begin(), text->end()}};
}

// Parses the payload and reads its top-level table with `read`, which may throw the reader's
// refusal (api::json::fail).
template <class R, class Read>
Result<R, FileError> from_payload(const StoragePayload& payload, Read read) {
    auto document = toml_document::parse(payload.bytes);
    if (!document) {
        return Unexpected(FileError{FileError::Decode{std::move(document).error()}});
    }
    try {
        api::json::ObjectReader object(*document, "a table");
        return read(object);
    } catch (const api::json::DecodeFailure& failure) {
        return Unexpected(FileError{FileError::Decode{failure.what()}});
    }
}

// A required value that older files keep under another key.
template <class T>
T required_with_alias(api::json::ObjectReader& object, std::string_view key,
                      std::string_view alias) {
    if (auto value = object.optional<T>(key)) {
        return std::move(*value);
    }
    if (auto value = object.optional<T>(alias)) {
        return std::move(*value);
    }
    api::json::fail("missing field `" + std::string(key) + "`");
}

}  // namespace orvella::effects::storage::files::toml_record
