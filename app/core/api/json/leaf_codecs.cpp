/*
 * Reads identifiers and tokens from JSON strings through their own checking factories, turns a
 * refusal into a document error with the value's own message, and writes them back as plain
 * strings.
 */
#include "app/core/api/json/leaf_codecs.hpp"

#include "app/core/api/json/document.hpp"

namespace orvella::api::json {

template <class Kind>
id::PublicId<Kind> Codec<id::PublicId<Kind>>::read(const Value& value) {
    // get_ref throws the library's own type error on anything but a string, so the kind is checked
    // first.
    if (!value.is_string()) {
        invalid_type(value, "a formatted UUID string");
    }
    auto parsed = id::PublicId<Kind>::from_str(value.get_ref<const std::string&>());
    // The dereference below relies on fail not returning.
    if (!parsed) {
        fail(primitives::error::to_string(parsed.error()));
    }
    return *parsed;
}

template <class Kind>
Written Codec<id::PublicId<Kind>>::write(const id::PublicId<Kind>& value) {
    return id::to_string(value);
}

template <class Kind>
token::Token<Kind> Codec<token::Token<Kind>>::read(const Value& value) {
    auto parsed = token::Token<Kind>::try_from(read_string(value));
    if (!parsed) {
        fail(primitives::error::to_string(parsed.error()));
    }
    return std::move(parsed).value();
}

template <class Kind>
Written Codec<token::Token<Kind>>::write(const token::Token<Kind>& value) {
    return value.as_str();
}

// A kind missing from this list compiles where it is used but fails to link, since the members are
// defined only here.
template struct Codec<id::UserPublicId>;
template struct Codec<id::ClientPublicId>;
template struct Codec<id::DevicePublicId>;
template struct Codec<id::RequestId>;
template struct Codec<id::WorkspaceAssetPublicId>;
template struct Codec<id::WorkspaceAssetDocumentId>;
template struct Codec<id::WorkspaceVersionOperationId>;
template struct Codec<id::RecoveryKeyRotationOperationId>;
template struct Codec<id::RingGenerationEventId>;
template struct Codec<token::ClientToken>;
template struct Codec<token::RegistrationToken>;
template struct Codec<token::DeletionToken>;

}  // namespace orvella::api::json
