/*
 * Tests the envelope around durable records, a CBOR map that holds the format version under key 0,
 * the body as a byte string under key 1 and the body's SHA-256 under key 2. `seal` wraps body
 * bytes that are already encoded, `encode` starts from a typed value, and `decode` checks size,
 * version and digest and that nothing trails before it returns the value. Sound records come from
 * these functions, while damaged ones are edited afterwards or built by the helper `envelope`,
 * which checks nothing. Failures are compared as full text.
 */
#include "app/core/effects/storage/files/record.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/encryption/codec/hex.hpp"
#include "app/core/encryption/hash.hpp"

namespace orvella::effects::storage::files::record {

// A body that is one CBOR byte string, so that tests can size it exactly.
struct Blob {
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const Blob&, const Blob&) = default;
};

// The specialization stands outside the unnamed namespace, because it must be declared in a
// namespace that encloses the template.
template <>
struct CborCodec<Blob> {
    static void write(cbor::Writer& writer, const Blob& blob) { writer.bytes(blob.bytes); }
    static Blob read(cbor::Reader& reader) {
        const auto bytes = reader.bytes();
        return Blob{{bytes.begin(), bytes.end()}};
    }
};

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes hex(const std::string& text) {
    return encryption::codec::decode_hex(text).value();
}

// Gives an empty string when decoding succeeds, so an unexpected success fails the comparison with
// the expected text.
std::string decode_failure(Bytes bytes, std::uint16_t version = 1) {
    const auto decoded = decode<Blob>(version, std::move(bytes));
    return decoded ? "" : stored::to_string(decoded.error());
}

// An envelope as written by hand, so that its parts can be wrong.
Bytes envelope(std::uint16_t version, const Bytes& body, const Bytes& digest) {
    cbor::Writer writer;
    writer.map(3);
    writer.unsigned_integer(0);
    writer.unsigned_integer(version);
    writer.unsigned_integer(1);
    writer.bytes(body);
    writer.unsigned_integer(2);
    writer.bytes(digest);
    return std::move(writer).output();
}

Bytes digest(const Bytes& body) {
    const auto value = encryption::hash::HashValue::from_bytes(body).bytes();
    return Bytes(value.begin(), value.end());
}

// SHA-256 of the single byte 0x01.
const std::string digest_of_01 = "4bf5122f344554c53bde2ebb8cd2b7e3d1600ad631c385a5d7cce23c7785459a";

TEST(DurableEnvelope, HasItsGoldenBytes) {
    // `a3` opens a map of three, `00 01` is the version, `01 41 01` the one-byte body, and `02 58
    // 20` announces the 32 digest bytes. CBOR integers take their shortest form, so version 24
    // needs a second byte (`18 18`) and 300 needs three (`19 01 2c`).
    EXPECT_EQ(seal(1, {0x01}).value(), hex("a30001014101025820" + digest_of_01));
    EXPECT_EQ(seal(300, {0x01}).value(), hex("a30019012c014101025820" + digest_of_01));
    EXPECT_EQ(seal(24, {0x01}).value(), hex("a3001818014101025820" + digest_of_01));
}

TEST(DurableEnvelope, ReadsBackWhatItWroteOnlyAtItsVersion) {
    const Blob blob{{1, 2, 3}};
    const auto bytes = encode(1, blob).value();
    EXPECT_EQ(decode<Blob>(1, bytes), blob);
    EXPECT_EQ(decode_failure(bytes, 2), "decode: unsupported durable record format version 1");
}

TEST(DurableEnvelope, BodyLimitHoldsOnWriteAndRead) {
    // A byte string with a five-byte head: the body is exactly the limit.
    const Blob largest{Bytes(maximum_body_size - 5, 0xAB)};
    const auto bytes = encode(1, largest);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(decode<Blob>(1, *bytes), largest);

    // One content byte more than above, so with its five-byte head the body is one byte over the
    // limit.
    const Blob too_large{Bytes(maximum_body_size - 4, 0xAB)};
    EXPECT_EQ(stored::to_string(encode(1, too_large).error()),
              "encode: durable record body exceeds the workspace storage limit");
    const Bytes body = encode_item(too_large);
    // `encode` refuses this body, so the envelope is put together by hand. Its digest is correct,
    // which leaves the size as the only reason to refuse it.
    EXPECT_EQ(decode_failure(envelope(1, body, digest(body))),
              "decode: durable record body exceeds the workspace storage limit");
}

TEST(DurableEnvelope, RecordLimitIsTestedBeforeParsing) {
    // A valid envelope padded by an unknown key 3 to exactly the limit, then one byte more.
    const Bytes body = encode_item(Blob{{7}});
    const auto padded = [&](std::size_t total) {
        cbor::Writer writer;
        writer.map(4);
        writer.unsigned_integer(0);
        writer.unsigned_integer(1);
        writer.unsigned_integer(1);
        writer.bytes(body);
        writer.unsigned_integer(2);
        writer.bytes(digest(body));
        writer.unsigned_integer(3);
        // `used` counts everything before the padding, key 3 included, plus 5 for the padding's
        // own head: one initial byte and a four-byte length. This holds only while the padding is
        // at least 65536 bytes long, since shorter strings have shorter heads. Reading `output()`
        // here does not end the writer, which goes on below.
        const std::size_t used = writer.output().size() + 5;
        writer.bytes(Bytes(total - used, 0));
        return std::move(writer).output();
    };
    const auto largest = padded(maximum_record_size);
    ASSERT_EQ(largest.size(), maximum_record_size);
    EXPECT_EQ(decode<Blob>(1, largest), Blob{{7}});
    const auto too_large = padded(maximum_record_size + 1);
    ASSERT_EQ(too_large.size(), maximum_record_size + 1);
    EXPECT_EQ(decode_failure(too_large),
              "decode: durable record exceeds the workspace storage limit");
    // Not parsed at all: garbage of that size fails the same way.
    EXPECT_EQ(decode_failure(Bytes(maximum_record_size + 1, 0xFF)),
              "decode: durable record exceeds the workspace storage limit");
}

TEST(DurableEnvelope, RefusesEachDamageWithItsText) {
    const auto good = encode(1, Blob{{1, 2, 3}}).value();
    auto flipped_body = good;
    // The record starts `a3 00 01 01 44 43 01`, so index 6 is the first content byte of the blob.
    // The body stays valid CBOR after the flip, and only the digest can reveal it.
    flipped_body[6] ^= 0x01;  // inside the body's bytes
    EXPECT_EQ(decode_failure(flipped_body), "decode: durable record body digest does not match");
    auto flipped_digest = good;
    // Key 2 is written last, so the last byte of the record belongs to the digest.
    flipped_digest.back() ^= 0x01;
    EXPECT_EQ(decode_failure(flipped_digest), "decode: durable record body digest does not match");
    auto trailing = good;
    trailing.push_back(0x00);
    EXPECT_EQ(decode_failure(trailing), "decode: durable record envelope contains trailing data");
    // `seal` computes the digest over both items, so the digest matches. The extra zero is a valid
    // CBOR item by itself, yet a body may hold only one.
    Bytes two_items = encode_item(Blob{{1}});
    two_items.push_back(0x00);
    EXPECT_EQ(decode_failure(seal(1, two_items).value()),
              "decode: durable record body contains trailing data");
    EXPECT_EQ(decode_failure({}),
              "decode: invalid durable record envelope: unexpected end of input at offset 0");
    const Bytes body = encode_item(Blob{{1}});
    // The offset points just past the wrong digest. Map head, version entry, body key and body
    // head take 5 bytes, the digest key and its head 3 more; with the two-byte body and 31 digest
    // bytes that gives 8 + 2 + 31 = 41.
    for (const std::size_t length : {31U, 33U}) {
        EXPECT_EQ(decode_failure(envelope(1, body, Bytes(length, 0))),
                  "decode: invalid durable record envelope: byte slice length does not match "
                  "expected array length at offset " +
                      std::to_string(8 + body.size() + length));
    }
    EXPECT_EQ(decode_failure(hex("a20001014101")),
              "decode: invalid durable record envelope: missing value: "
              "DurableEnvelope::body_sha256");
    // 0x61 begins a text string. Its type is refused first, although the character it announces is
    // missing as well.
    EXPECT_EQ(decode_failure(seal(1, {0x61}).value()),
              "decode: invalid durable record body: unexpected type, expected a "
              "definite-length byte string at offset 1");
}

TEST(DurableEnvelope, ReaderTakesOtherOrdersIndefiniteMapsAndUnknownKeys) {
    const Bytes body = encode_item(Blob{{9}});
    const Bytes sha = digest(body);
    cbor::Writer writer;
    writer.map(4);
    writer.unsigned_integer(3);
    writer.text("later");
    writer.unsigned_integer(2);
    writer.bytes(sha);
    writer.unsigned_integer(1);
    writer.bytes(body);
    writer.unsigned_integer(0);
    writer.unsigned_integer(1);
    EXPECT_EQ(decode<Blob>(1, std::move(writer).output()), Blob{{9}});

    Bytes indefinite = envelope(1, body, sha);
    // 0xBF opens a map of unstated length in place of the three-entry head, and the 0xFF added at
    // the end closes it; the entries between stay as they were.
    indefinite[0] = 0xBF;
    indefinite.push_back(0xFF);
    EXPECT_EQ(decode<Blob>(1, indefinite), Blob{{9}});
}

}  // namespace
}  // namespace orvella::effects::storage::files::record
