// The durable envelope of stored CBOR records: a format version, the record's CBOR body and the
// SHA-256 digest of that body. Reading refuses, in this order, an oversized file, a malformed
// envelope, another version, an oversized body, a digest mismatch and a malformed body.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/effects/storage/files/cbor.hpp"
#include "app/core/effects/storage/response.hpp"
#include "lib/result/result.hpp"

namespace orvella::effects::storage::files::record {

using stored::FileError;

inline constexpr std::size_t maximum_body_size = 5'242'880;
inline constexpr std::size_t maximum_record_size = 5'308'416;

// Specialized per stored CBOR type: `static void write(cbor::Writer&, const T&)` and
// `static T read(cbor::Reader&)`, the latter throwing cbor::DecodeError.
template <class T>
struct CborCodec;

struct DurableEnvelope {
    std::uint16_t format_version = 0;
    std::vector<std::uint8_t> body;
    std::array<std::uint8_t, 32> body_sha256{};
    friend bool operator==(const DurableEnvelope&, const DurableEnvelope&) = default;
};

template <>
struct CborCodec<DurableEnvelope> {
    static void write(cbor::Writer& writer, const DurableEnvelope& envelope);
    static DurableEnvelope read(cbor::Reader& reader);
};

// Exactly one item of T: "invalid <label>: <description>", or "<label> contains trailing data".
template <class T>
Result<T, std::string> decode_exact(std::span<const std::uint8_t> bytes, std::string_view label) {
    cbor::Reader reader(bytes);
    try {
        T value = CborCodec<T>::read(reader);
        if (!reader.at_end()) {
            return Unexpected(std::string(label) + " contains trailing data");
        }
        return value;
    } catch (const cbor::DecodeError& error) {
        return Unexpected("invalid " + std::string(label) + ": " + error.what());
    }
}

template <class T>
std::vector<std::uint8_t> encode_item(const T& value) {
    cbor::Writer writer;
    CborCodec<T>::write(writer, value);
    return std::move(writer).output();
}

// The envelope's bytes around an encoded body, within the limits.
Result<std::vector<std::uint8_t>, FileError> seal(std::uint16_t format_version,
                                                  std::vector<std::uint8_t> body);
// The checked body of an envelope of the expected version.
Result<std::vector<std::uint8_t>, FileError> open(std::uint16_t expected_version,
                                                  std::vector<std::uint8_t> bytes);

template <class Body>
Result<std::vector<std::uint8_t>, FileError> encode(std::uint16_t format_version,
                                                    const Body& body) {
    return seal(format_version, encode_item(body));
}

template <class Body>
Result<Body, FileError> decode(std::uint16_t expected_version, std::vector<std::uint8_t> bytes) {
    auto body = open(expected_version, std::move(bytes));
    if (!body) {
        return Unexpected(std::move(body).error());
    }
    return decode_exact<Body>(*body, "durable record body").transform_error([](std::string text) {
        return FileError{FileError::Decode{std::move(text)}};
    });
}

}  // namespace orvella::effects::storage::files::record
