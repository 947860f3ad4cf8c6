// Byte layouts every value shape must produce, on both sides, in both directions.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "lib/wire/testing/test_types.hpp"
#include "lib/wire/tests/test_bytes.hpp"

namespace orvella::wire::test_types {
namespace {

// Pins the wire format with a table of values and their exact bytes, then checks each row by
// encoding the value and by decoding the bytes, on either side. The rows hold values of different
// types, so closures carry the typed work and the tests see just bytes, errors and a yes or no.
// Separate tests cover appending to a filled buffer and a round trip of a nested value whose bytes
// are not spelled out.
struct LayoutCase {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::function<Result<std::vector<std::uint8_t>, EncodeError>(Side)> encode_value;
    // Decodes the bytes and says whether the result equals the encoded value.
    std::function<Result<bool, DecodeError>(Side)> decodes_back;
};

// The comparison with the original happens inside the closure, the last place where T is known. A
// decode error passes through transform untouched, so a refusal stays distinct from a wrong value.
// Both closures own copies and do not depend on the row.
template <class T>
LayoutCase layout(std::string name, T value, std::string_view bytes) {
    LayoutCase row{std::move(name), hex(bytes), {}, {}};
    row.encode_value = [value](Side side) { return encode(value, side); };
    row.decodes_back = [value, encoded = row.bytes](Side side) {
        return decode<T>(encoded, side).transform([&](const T& decoded) {
            return decoded == value;
        });
    };
    return row;
}

// The unsigned values from u16 to u64 have a different number in every byte, so a wrong byte order
// shows: 0x0102 must come out as 02 01. In u128 the low half holds 2 and the high half 1, which
// shows the order of the halves.
Scalars every_width() {
    Scalars scalars;
    scalars.flag = true;
    scalars.u8 = 0xAB;
    scalars.u16 = 0x0102;
    scalars.u32 = 0x01020304;
    scalars.u64 = 0x0102030405060708;
    scalars.i8 = -1;
    scalars.i16 = -2;
    scalars.i32 = -3;
    scalars.i64 = -4;
    scalars.u128 = (static_cast<UInt128>(1) << 64) | 2;
    scalars.i128 = -1;
    scalars.f32 = 1.0F;
    scalars.f64 = -2.0;
    return scalars;
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<LayoutCase>& layouts() {
    // Lengths and counts take eight bytes, low byte first, a case index four, and an optional one
    // leading byte, 0 or 1. Text length counts bytes, not characters: the two characters of
    // MultiByteText take 2 + 4 = 6. CaseWithOptionalLeaf reads as case 3, length 1, the byte FF,
    // 01 for present, then 7 in four bytes. Empty records add nothing, so a list of two is just
    // its count.
    static const std::vector<LayoutCase> rows = {
        layout("TextAbc", Label{"abc"}, "03 00 00 00 00 00 00 00 61 62 63"),
        layout("EmptyText", Label{""}, "00 00 00 00 00 00 00 00"),
        layout("MultiByteText", Label{"\xC3\xA9\xF0\x9F\x98\x80"},
               "06 00 00 00 00 00 00 00 C3 A9 F0 9F 98 80"),
        layout("OptionalAbsent", MaybeFlag{}, "00"),
        layout("OptionalPresentTrue", MaybeFlag{true}, "01 01"),
        layout("CaseWithoutPayload", Signal{Signal::TimeChanged{}}, "02 00 00 00"),
        layout("CaseWithOnePayloadValue", Signal{Signal::ModeChanged{Mode::userDirected}},
               "01 00 00 00 01 00 00 00"),
        layout("CaseWithNamedFields", Signal{Signal::Start{Label{"abc"}, Mode::manual}},
               "00 00 00 00 03 00 00 00 00 00 00 00 61 62 63 02 00 00 00"),
        layout("CaseWithOptionalLeaf",
               Signal{Signal::Attach{Blob{{0xFF}}, Limit{NonZero::make(7).value()}}},
               "03 00 00 00 01 00 00 00 00 00 00 00 FF 01 07 00 00 00"),
        layout("UnitEnum", Mode::manual, "02 00 00 00"),
        layout("ListOfU32", Numbers{{1, 2, 3}},
               "03 00 00 00 00 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00"),
        layout("ByteArray", Blob{{1, 2}}, "02 00 00 00 00 00 00 00 01 02"),
        layout("RecordWithoutFields", Render{}, ""),
        layout("ListOfEmptyRecords", Renders{{Render{}, Render{}}}, "02 00 00 00 00 00 00 00"),
        layout("Map", Dictionary{{{"a", 1}, {"b", 2}}},
               "02 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 61 01 00 00 00 "
               "01 00 00 00 00 00 00 00 62 02 00 00 00"),
        layout("EveryScalarWidth", every_width(),
               "01 AB 02 01 04 03 02 01 08 07 06 05 04 03 02 01 FF FE FF FD FF FF FF "
               "FC FF FF FF FF FF FF FF 02 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 "
               "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 00 00 80 3F "
               "00 00 00 00 00 00 00 C0"),
        layout(
            "LargestRequestId",
            Request{std::numeric_limits<std::uint32_t>::max(), Signal{Signal::TimeChanged{}}, {}},
            "FF FF FF FF 02 00 00 00 00 00 00 00 00 00 00 00"),
    };
    return rows;
}

class LayoutTest : public SideTableTest<&layouts> {};

TEST_P(LayoutTest, EncodesToTheGivenBytes) {
    const auto encoded = row().encode_value(side());
    ASSERT_TRUE(encoded.has_value()) << encoded.error().message;
    EXPECT_EQ(*encoded, row().bytes);
}

TEST_P(LayoutTest, DecodesTheGivenBytesBack) {
    const auto decoded = row().decodes_back(side());
    // The result wraps a bool: this line checks that the bytes were accepted, the next that they
    // gave the right value.
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
    EXPECT_TRUE(*decoded);
}

INSTANTIATE_TEST_SUITE_P(Wire, LayoutTest, LayoutTest::parameters(), LayoutTest::name);

// The length of the text starts right at offset 4, with no padding and the first four bytes kept.
TEST(EncodeInto, AppendsAfterWhatTheBufferHolds) {
    std::vector<std::uint8_t> buffer = hex("AA BB CC DD");
    ASSERT_TRUE(encode_into(buffer, Label{"abc"}).has_value());
    EXPECT_EQ(buffer, hex("AA BB CC DD 03 00 00 00 00 00 00 00 61 62 63"));
}

class RoundTrip : public ::testing::TestWithParam<Side> {};

TEST_P(RoundTrip, NestedValueComesBackEqual) {
    Scalars extremes;
    extremes.u64 = std::numeric_limits<std::uint64_t>::max();
    extremes.i64 = std::numeric_limits<std::int64_t>::min();
    // Setting bit 127 in the unsigned type and converting gives the lowest signed value, -2^127.
    extremes.i128 = static_cast<Int128>(static_cast<UInt128>(1) << 127);
    // Infinity equals itself, as the final comparison needs.
    extremes.f64 = std::numeric_limits<double>::infinity();
    Batch batch{{}, extremes};
    batch.requests.push_back(Request{1,
                                     Signal{Signal::Start{Label{"caf\xC3\xA9"}, Mode::manual}},
                                     {{"a", Numbers{{1, 2}}}, {"b", Numbers{}}}});
    // Leaves the optional limit absent, beside a blob with the lowest and highest byte values.
    batch.requests.push_back(Request{2, Signal{Signal::Attach{Blob{{0, 255}}, std::nullopt}}, {}});
    const auto encoded = encode(batch, GetParam());
    ASSERT_TRUE(encoded.has_value()) << encoded.error().message;
    const auto decoded = decode<Batch>(*encoded, GetParam());
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
    EXPECT_EQ(*decoded, batch);
}

INSTANTIATE_TEST_SUITE_P(Wire, RoundTrip, ::testing::Values(Side::core, Side::shell),
                         [](const auto& instance) {
                             return std::string(side_name(instance.param));
                         });

}  // namespace
}  // namespace orvella::wire::test_types
