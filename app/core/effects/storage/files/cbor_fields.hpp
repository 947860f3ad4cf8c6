// Helpers of the stored CBOR records: identifiers as their 16 bytes, and required fields that
// report their label when a map ends without them.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include "app/core/api/id.hpp"
#include "app/core/effects/storage/files/cbor.hpp"

namespace orvella::effects::storage::files::cbor {

template <class Kind>
void write_id(Writer& writer, const api::id::PublicId<Kind>& id) {
    writer.bytes(id.uuid().bytes());
}

template <class Kind>
api::id::PublicId<Kind> read_id(Reader& reader) {
    const auto bytes = reader.fixed_bytes(16);
    primitives::uuid::Uuid::Bytes raw{};
    std::copy(bytes.begin(), bytes.end(), raw.begin());
    return api::id::PublicId<Kind>(primitives::uuid::Uuid(raw));
}

template <class T>
T required(std::optional<T>& field, std::string_view label) {
    if (!field) {
        missing(label);
    }
    return std::move(*field);
}

}  // namespace orvella::effects::storage::files::cbor
