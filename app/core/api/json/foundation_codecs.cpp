/*
 * Gives the foundation types their JSON form, which is a string for each of them. Reading goes
 * through parse_text, which takes the string, runs the type's own parser and fails the document
 * with that parser's refusal; writing emits the type's text form. The validation rules therefore
 * stay with the types, and the codecs here only choose the parser and the wording of the error.
 */
#include "app/core/api/json/foundation_codecs.hpp"

#include <utility>

#include "app/core/api/json/document.hpp"
#include "app/core/encryption/codec/hex.hpp"

namespace orvella::api::json {

namespace {

// The value a foundation type parses from text, or the document fails with its refusal.
template <class T, class Parse, class Describe>
T parse_text(const Value& value, Parse parse, Describe describe) {
    // A value that is not a string is refused inside read_string, before the type's parser runs.
    auto parsed = parse(read_string(value));
    if (!parsed) {
        // fail throws and does not return, so the value below is taken only from a successful
        // parse.
        fail(describe(parsed.error()));
    }
    return std::move(parsed).value();
}

// The foundation libraries have different error types, so each codec passes the function that
// turns its own into text.
const auto primitive_refusal = [](const primitives::error::Error& error) {
    return primitives::error::to_string(error);
};
const auto encryption_refusal = [](const encryption::Error& error) { return error.to_string(); };

}  // namespace

using primitives::string::NonEmptyString;
NonEmptyString Codec<NonEmptyString>::read(const Value& value) {
    // Takes the text by value so that it can be moved into the result; the other parsers here only
    // read it.
    return parse_text<NonEmptyString>(
        value, [](std::string text) { return NonEmptyString::try_from(std::move(text)); },
        primitive_refusal);
}
Written Codec<NonEmptyString>::write(const NonEmptyString& value) {
    return value.as_str();
}

using primitives::email::EmailAddress;
EmailAddress Codec<EmailAddress>::read(const Value& value) {
    return parse_text<EmailAddress>(
        value, [](const std::string& text) { return EmailAddress::from_str(text); },
        primitive_refusal);
}
Written Codec<EmailAddress>::write(const EmailAddress& value) {
    return value.as_str();
}

using primitives::verification_code::VerificationCode;
VerificationCode Codec<VerificationCode>::read(const Value& value) {
    return parse_text<VerificationCode>(
        value, [](const std::string& text) { return VerificationCode::from_str(text); },
        primitive_refusal);
}
Written Codec<VerificationCode>::write(const VerificationCode& value) {
    return value.as_str();
}

using temporal::time::Instant;
Instant Codec<Instant>::read(const Value& value) {
    // Time errors have their own type, used by this codec alone, so the description is written in
    // place.
    return parse_text<Instant>(
        value, [](const std::string& text) { return Instant::from_rfc3339(text); },
        [](const temporal::error::Error& error) { return temporal::error::to_string(error); });
}
Written Codec<Instant>::write(const Instant& value) {
    return value.to_rfc3339();
}

using encryption::recipient::Recipient;
Recipient Codec<Recipient>::read(const Value& value) {
    return parse_text<Recipient>(
        value, [](const std::string& text) { return Recipient::parse(text); }, encryption_refusal);
}
Written Codec<Recipient>::write(const Recipient& value) {
    return value.to_string();
}

using encryption::encrypted_payload::EncryptedPayload;
EncryptedPayload Codec<EncryptedPayload>::read(const Value& value) {
    return parse_text<EncryptedPayload>(
        value, [](const std::string& text) { return EncryptedPayload::from_string(text); },
        encryption_refusal);
}
Written Codec<EncryptedPayload>::write(const EncryptedPayload& value) {
    return value.to_string();
}

using encryption::hash::HashValue;
HashValue Codec<HashValue>::read(const Value& value) {
    return parse_text<HashValue>(
        value, [](const std::string& text) { return HashValue::from_hex(text); },
        encryption_refusal);
}
Written Codec<HashValue>::write(const HashValue& value) {
    return value.to_hex();
}

using encryption::challenge::Challenge;
Challenge Codec<Challenge>::read(const Value& value) {
    // Parses in two steps, hex to bytes and then bytes to a Challenge, and either may refuse. The
    // return type is spelled out because the two returns have different types.
    return parse_text<Challenge>(
        value,
        [](const std::string& text) -> Result<Challenge, encryption::Error> {
            auto bytes = encryption::codec::decode_hex(text);
            if (!bytes) {
                // Wraps the hex decoder's error as an encryption error, so one describer serves
                // both steps.
                return Unexpected(encryption::Error::parse(std::move(bytes).error()));
            }
            return Challenge::from_bytes(*bytes);
        },
        encryption_refusal);
}
// Hex is what the reader above decodes, so the two must change together.
Written Codec<Challenge>::write(const Challenge& value) {
    return value.to_hex();
}

}  // namespace orvella::api::json
