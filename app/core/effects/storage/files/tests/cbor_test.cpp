/*
 * Pins down the CBOR writer and reader at byte level. The writer tests compare exact output and
 * watch the buffer's capacity; the reader tests feed small handmade inputs and compare the full
 * error text, including the offset at which reading stopped. Malformed input is reported by
 * throwing DecodeError, which the failure helper turns into a string.
 */
#include "app/core/effects/storage/files/cbor.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orvella::effects::storage::files::cbor {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(CborWriter, UsesShortestHeads) {
    Writer writer;
    // The values sit where the head changes width: 23 still fits the first byte, 24 and 255 take
    // one more, 256 takes two, 65536 four and 4294967296 eight.
    for (const std::uint64_t value : {23ULL, 24ULL, 255ULL, 256ULL, 65536ULL, 4294967296ULL}) {
        writer.unsigned_integer(value);
    }
    EXPECT_EQ(writer.output(),
              (Bytes{0x17, 0x18, 0x18, 0x18, 0xFF, 0x19, 0x01, 0x00, 0x1A, 0x00, 0x01,
                     0x00, 0x00, 0x1B, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}));
}

TEST(CborWriter, KeepsALargeStringInOneBufferOfItsSize) {
    // A stored snapshot, then the small fields a record writes after it (texts too).
    const Bytes snapshot(3 << 20, 0xAB);
    for (const bool as_text : {false, true}) {
        Writer writer;
        writer.map(2);
        writer.unsigned_integer(0);
        if (as_text) {
            writer.text(std::string(snapshot.size(), 'a'));
        } else {
            writer.bytes(snapshot);
        }
        writer.unsigned_integer(1);
        writer.bytes(Bytes(32, 0x01));
        const Bytes& out = writer.output();
        // Map head, key 0, a five-byte head since 3 MiB needs a four-byte length, the content, key
        // 1, a two-byte head since 32 is above 23, and the 32 bytes.
        ASSERT_EQ(out.size(), 1 + 1 + 5 + snapshot.size() + 1 + 2 + 32) << as_text;
        EXPECT_EQ(out[1 + 1 + 5], as_text ? 'a' : 0xAB);
        // Grown once to hold it: a doubled buffer copied it twice and held twice its size.
        EXPECT_LT(out.capacity(), out.size() + 4096) << as_text;
    }
}

// Takes a plain function pointer, so the lambdas passed in cannot capture. Anything thrown other
// than DecodeError escapes and fails the test.
std::string failure(const Bytes& input, void (*read)(Reader&)) {
    Reader reader(input);
    try {
        read(reader);
    } catch (const DecodeError& error) {
        return error.what();
    }
    return "";
}

TEST(CborReader, DescribesWhereAndWhyItStops) {
    EXPECT_EQ(failure({}, [](Reader& r) { r.unsigned_integer(1); }),
              "unexpected end of input at offset 0");
    // 0x19 0x01 0x00 is 256, one above the limit given. The offset 3 lies behind the integer, as
    // the range is checked once it has been read.
    EXPECT_EQ(failure({0x19, 0x01, 0x00}, [](Reader& r) { r.unsigned_integer(255); }),
              "integer 256 does not fit its field at offset 3");
    // The head claims 4294967295 bytes and none follow; the error comes at offset 5, right behind
    // the head.
    EXPECT_EQ(failure({0x5A, 0xFF, 0xFF, 0xFF, 0xFF}, [](Reader& r) { r.bytes(); }),
              "unexpected end of input at offset 5");
    EXPECT_EQ(failure({0x5F, 0x41, 0x00, 0xFF}, [](Reader& r) { r.bytes(); }),
              "unexpected type, expected a definite-length byte string at offset 1");
    EXPECT_EQ(failure({0x42, 0x00, 0x00}, [](Reader& r) { r.fixed_bytes(3); }),
              "byte slice length does not match expected array length at offset 3");
    // A stray byte, an overlong form, a surrogate, a truncated sequence.
    for (const Bytes& text : {Bytes{0x61, 0xFF}, Bytes{0x62, 0xC0, 0xAF},
                              Bytes{0x63, 0xED, 0xA0, 0x80}, Bytes{0x62, 0xE2, 0x82}}) {
        // The offset is 1 for all four texts: it names where the string's content begins, not the
        // bad byte within it.
        EXPECT_EQ(failure(text, [](Reader& r) { r.text(); }),
                  "text string is not valid UTF-8 at offset 1");
    }
}

TEST(CborReader, SkipsUnknownKeysOfAnyShapeInIndefiniteMaps) {
    // {_ -1: [1, {"a": tag(h'00')}], 5: "x", 0: 7 }
    const Bytes input = {0xBF, 0x20, 0x82, 0x01, 0xA1, 0x61, 'a',  0xC2,
                         0x41, 0x00, 0x05, 0x61, 'x',  0x00, 0x07, 0xFF};
    Reader reader(input);
    std::vector<std::int64_t> keys;
    std::uint64_t value = 0;
    reader.map([&](std::int64_t key) {
        keys.push_back(key);
        if (key == 0) {
            value = reader.unsigned_integer(UINT64_MAX);
        } else {
            // The callback has to consume exactly one value per key, or the next value would be
            // taken for a key.
            reader.skip();
        }
    });
    EXPECT_TRUE(reader.at_end());
    // Key -1 is absent: the map passes over a negative key and its nested value itself, without
    // calling back. Keys 5 and 0 arrive in stored order, not sorted.
    EXPECT_EQ(keys, (std::vector<std::int64_t>{5, 0}));
    EXPECT_EQ(value, 7U);
}

TEST(CborReader, RefusesHostileNestingAndCounts) {
    // A hundred arrays of one element, each inside the last. The reader gives up after 33 one-byte
    // heads, far from the innermost 0.
    Bytes deep(100, 0x81);
    deep.push_back(0x00);
    EXPECT_EQ(failure(deep, [](Reader& r) { r.skip(); }), "nesting too deep at offset 33");
    // An array that claims 2^64-1 elements but holds one.
    const Bytes huge = {0x9B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    // Nine bytes of head and one element are consumed before the input ends at 10, so a false
    // count costs no more than the bytes really there.
    EXPECT_EQ(failure(huge, [](Reader& r) { r.skip(); }), "unexpected end of input at offset 10");
    EXPECT_EQ(failure({0xA1, 0x61, 'k', 0x00}, [](Reader& r) { r.map([](std::int64_t) {}); }),
              "unexpected type, expected an integer key at offset 2");
}

}  // namespace
}  // namespace orvella::effects::storage::files::cbor
