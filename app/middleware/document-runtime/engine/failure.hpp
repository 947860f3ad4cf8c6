// The document runtime's failures: every operation answers a Result whose error is the
// DocumentRuntimeError the request's response carries.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "app/core/effects/document/runtime_error.hpp"
#include "app/core/encryption/error.hpp"
#include "lib/crdt/error.hpp"
#include "lib/result/result.hpp"

namespace orvella::document_runtime::engine {

using effects::document::DocumentRuntimeError;

template <class T>
using Outcome = Result<T, DocumentRuntimeError>;

// A failure of one message case, e.g. `fail<DocumentRuntimeError::Hydrate>("…")`.
template <class Case>
Unexpected<DocumentRuntimeError> fail(std::string message) {
    return Unexpected{DocumentRuntimeError{Case{std::move(message)}}};
}

// The document library refused: its text travels in the given case. A save of a newer format
// is no damage but a newer program's, which only an update reads: it is told as a newer schema,
// so nothing is set aside or downloaded again and the person is asked to update.
template <class Case>
Unexpected<DocumentRuntimeError> fail(const crdt::Error& error) {
    if (error.code() == crdt::Error::Code::unsupported_format) {
        using documents::workspace::kCurrentSchemaVersion;
        return Unexpected{DocumentRuntimeError{DocumentRuntimeError::UnsupportedSchema{
            kCurrentSchemaVersion, kCurrentSchemaVersion, true}}};
    }
    return fail<Case>(std::string(error.message()));
}

// Whether the encryption values refused because no stanza was for the key they were given.
inline bool found_no_matching_key(const encryption::Error& error) {
    const auto* decrypt = orvella::get_if<encryption::Error::Decrypt>(&error.value);
    return decrypt != nullptr &&
           decrypt->error.kind == encryption::DecryptError::Kind::NoMatchingKeys;
}

// The encryption values refused: their debug form travels in the given case, and a decryption
// says whether it found no stanza for its key.
template <class Case>
Unexpected<DocumentRuntimeError> fail(const encryption::Error& error) {
    if constexpr (std::is_same_v<Case, DocumentRuntimeError::Decrypt>) {
        return Unexpected{DocumentRuntimeError{DocumentRuntimeError::Decrypt{
            error.debug_string(), found_no_matching_key(error)
                                      ? DocumentRuntimeError::DecryptReason::NoMatchingKeys
                                      : DocumentRuntimeError::DecryptReason::Refused}}};
    } else {
        return fail<Case>(error.debug_string());
    }
}

}  // namespace orvella::document_runtime::engine
