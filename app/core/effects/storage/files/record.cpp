/*
 * Wraps an encoded CBOR body in a versioned envelope with a digest, and unwraps it again. The
 * encode template serializes a value and passes it to seal; decode passes stored bytes to open and
 * then parses the body it returns. Both directions apply the same size limits, with failures
 * reported as Encode errors when writing and Decode errors when reading.
 */
#include "app/core/effects/storage/files/record.hpp"

#include <algorithm>
#include <optional>

#include "app/core/encryption/hash.hpp"

namespace orvella::effects::storage::files::record {

namespace {

FileError encode_error(std::string text) {
    return FileError{FileError::Encode{std::move(text)}};
}
FileError decode_error(std::string text) {
    return FileError{FileError::Decode{std::move(text)}};
}

std::array<std::uint8_t, 32> digest_of(std::span<const std::uint8_t> body) {
    return encryption::hash::HashValue::from_bytes(body).bytes();
}

}  // namespace

void CborCodec<DurableEnvelope>::write(cbor::Writer& writer, const DurableEnvelope& envelope) {
    // The count must equal the number of key and value pairs below, and the keys 0 to 2 must match
    // the cases in read.
    writer.map(3);
    writer.unsigned_integer(0);
    writer.unsigned_integer(envelope.format_version);
    writer.unsigned_integer(1);
    writer.bytes(envelope.body);
    writer.unsigned_integer(2);
    writer.bytes(envelope.body_sha256);
}

DurableEnvelope CborCodec<DurableEnvelope>::read(cbor::Reader& reader) {
    std::optional<std::uint16_t> version;
    std::optional<std::span<const std::uint8_t>> body;
    std::optional<std::span<const std::uint8_t>> digest;
    // Keys are matched by value, so their order does not matter; the optionals record which ones
    // were present.
    reader.map([&](std::int64_t key) {
        switch (key) {
            case 0:
                version = static_cast<std::uint16_t>(reader.unsigned_integer(UINT16_MAX));
                break;
            case 1:
                body = reader.bytes();
                break;
            case 2:
                digest = reader.fixed_bytes(32);
                break;
            default:
                // An unknown key's value must still be consumed, or the reader would take it for
                // the next key.
                reader.skip();
        }
    });
    if (!version) {
        cbor::missing("DurableEnvelope::format_version");
    }
    if (!body) {
        cbor::missing("DurableEnvelope::body");
    }
    if (!digest) {
        cbor::missing("DurableEnvelope::body_sha256");
    }
    DurableEnvelope envelope{*version, {body->begin(), body->end()}, {}};
    std::copy(digest->begin(), digest->end(), envelope.body_sha256.begin());
    return envelope;
}

Result<std::vector<std::uint8_t>, FileError> seal(std::uint16_t format_version,
                                                  std::vector<std::uint8_t> body) {
    // A body of exactly 5,242,880 bytes passes. The record limit is 65,536 bytes higher, which
    // leaves room for the envelope.
    if (body.size() > maximum_body_size) {
        return Unexpected(encode_error("durable record body exceeds the workspace storage limit"));
    }
    // Computed before the envelope is built, because the braces evaluate left to right and the
    // body is moved before the digest's place is reached.
    const auto digest = digest_of(body);
    auto bytes = encode_item(DurableEnvelope{format_version, std::move(body), digest});
    if (bytes.size() > maximum_record_size) {
        return Unexpected(encode_error("durable record exceeds the workspace storage limit"));
    }
    return bytes;
}

Result<std::vector<std::uint8_t>, FileError> open(std::uint16_t expected_version,
                                                  std::vector<std::uint8_t> bytes) {
    if (bytes.size() > maximum_record_size) {
        return Unexpected(decode_error("durable record exceeds the workspace storage limit"));
    }
    auto envelope = decode_exact<DurableEnvelope>(bytes, "durable record envelope");
    if (!envelope) {
        return Unexpected(decode_error(std::move(envelope).error()));
    }
    // Checked before the digest, so a record of another format is reported by its version.
    if (envelope->format_version != expected_version) {
        return Unexpected(decode_error("unsupported durable record format version " +
                                       std::to_string(envelope->format_version)));
    }
    if (envelope->body.size() > maximum_body_size) {
        return Unexpected(decode_error("durable record body exceeds the workspace storage limit"));
    }
    if (digest_of(envelope->body) != envelope->body_sha256) {
        return Unexpected(decode_error("durable record body digest does not match"));
    }
    // The explicit move avoids copying the body, since a member is not moved implicitly on return.
    return std::move(envelope->body);
}

}  // namespace orvella::effects::storage::files::record
