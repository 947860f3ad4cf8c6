// What each side's decoder makes of edge-case and hostile input.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "lib/wire/testing/test_types.hpp"
#include "lib/wire/tests/allocation_probe.hpp"
#include "lib/wire/tests/test_bytes.hpp"

namespace orvella::wire::test_types {
namespace {

// The decoded value's debug form, or the error.
template <class T>
std::string outcome(std::span<const std::uint8_t> bytes, Side side) {
    // Success and failure both become one string, so a table row can state either as plain text.
    const auto decoded = decode<T>(bytes, side);
    return decoded.has_value() ? debug_string(*decoded) : "error: " + decoded.error().message;
}

// One row runs on both sides, with core and shell holding the text expected from each. The
// function pointer names an instantiation of outcome, which lets rows for different types share a
// table; bytes is hex text.
struct DecodeCase {
    std::string name;
    std::string (*decode_outcome)(std::span<const std::uint8_t>, Side);
    std::string bytes;
    std::string core;
    std::string shell;
};

// Fixed texts shared by several rows. They are compared in full, so a reworded decoder message
// fails each row that uses it.
const std::string trailing = "error: Some input bytes were not read";
const std::string too_small = "error: Input is too small";
const std::string bad_utf8_core = "error: invalid value: bytes that are not UTF-8, expected a text";
const std::string bad_utf8_shell = "error: Incorrect UTF8 string";

// needed is the size of the single read that failed, not of the whole value: a variant index cut
// after two bytes gives truncated("4", "2").
std::string truncated(std::string_view needed, std::string_view remain) {
    return "error: unexpected end of input: needed " + std::string(needed) + " bytes, " +
           std::string(remain) + " remain";
}

// Lengths and counts are 8 bytes and variant indexes 4, lowest byte first. The sides differ on
// purpose in the rows: "00 00 00 80 00 00 00 00" is 2147483648, which core tries to read and
// reports as running out, while shell refuses the length itself. One less, 2147483647, passes that
// check on shell and fails as too small. An extra byte after a whole value is ignored by core and
// an error on shell.
const std::vector<DecodeCase>& cases() {
    // For forged counts, the core text shows how far decoding got. ForgedListCount claims
    // 2147483647 numbers but carries one, so the first is read and the second needs 4 bytes with 0
    // left. Signal has four bridge cases, indexes 0 to 3, so index 4, which would be Reset, is
    // refused just like 10.
    static const std::vector<DecodeCase> rows = {
        {"EmptyRecordFromNoBytes", outcome<Render>, "", "Render", "Render"},
        {"EmptyRecordWithExtraByte", outcome<Render>, "00", "Render", trailing},
        {"EventWithExtraByte", outcome<Signal>, "02 00 00 00 FF", "Signal::timeChanged", trailing},
        {"LengthOf2Pow31", outcome<Label>, "00 00 00 80 00 00 00 00", truncated("2147483648", "0"),
         bad_length},
        {"LengthWithTopBitSet", outcome<Label>, "00 00 00 00 00 00 00 80",
         truncated("9223372036854775808", "0"), bad_length},
        {"LengthOf2Pow31Minus1", outcome<Label>, "FF FF FF 7F 00 00 00 00 61",
         truncated("2147483647", "1"), too_small},
        {"BooleanTwo", outcome<MaybeFlag>, "01 02",
         "error: invalid value: integer `2`, expected a boolean",
         "error: Incorrect value for boolean: 2"},
        {"OptionTag255", outcome<MaybeFlag>, "FF",
         "error: invalid value: integer `255`, expected an option tag 0 or 1",
         "error: Incorrect value for option tag: 255"},
        {"TextByteFF", outcome<Label>, "01 00 00 00 00 00 00 00 FF", bad_utf8_core, bad_utf8_shell},
        {"OverlongText", outcome<Label>, "02 00 00 00 00 00 00 00 C0 80", bad_utf8_core,
         bad_utf8_shell},
        {"SurrogateText", outcome<Label>, "03 00 00 00 00 00 00 00 ED A0 80", bad_utf8_core,
         bad_utf8_shell},
        {"TextAboveLastScalar", outcome<Label>, "04 00 00 00 00 00 00 00 F4 90 80 80",
         bad_utf8_core, bad_utf8_shell},
        {"TextEndingInsideSequence", outcome<Label>, "02 00 00 00 00 00 00 00 E2 82", bad_utf8_core,
         bad_utf8_shell},
        {"InputEndingInsideVariantIndex", outcome<Signal>, "02 00", truncated("4", "2"), too_small},
        {"InternalCaseIndex", outcome<Signal>, "04 00 00 00",
         "error: invalid value: integer `4`, expected variant index 0 <= i < 4",
         "error: Unknown variant index for Signal: 4"},
        {"IndexBeyondEveryCase", outcome<Signal>, "0A 00 00 00",
         "error: invalid value: integer `10`, expected variant index 0 <= i < 4",
         "error: Unknown variant index for Signal: 10"},
        {"UnitEnumBeyondCases", outcome<Mode>, "03 00 00 00",
         "error: invalid value: integer `3`, expected variant index 0 <= i < 3",
         "error: Unknown variant index for Mode: 3"},
        {"DuplicateMapKeyKeepsLaterValue", outcome<Dictionary>,
         "02 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 61 01 00 00 00 "
         "01 00 00 00 00 00 00 00 61 02 00 00 00",
         "Dictionary { {\"a\": 2} }", "Dictionary { {\"a\": 2} }"},
        {"ValidatedLeafRejectsValue", outcome<Limit>, "00 00 00 00",
         "error: invalid value: zero where a non-zero number is expected",
         "error: invalid value: zero where a non-zero number is expected"},
        {"ForgedListCount", outcome<Numbers>, "FF FF FF 7F 00 00 00 00 01 00 00 00",
         truncated("4", "0"), too_small},
        {"ForgedByteArrayLength", outcome<Blob>, "FF FF FF 7F 00 00 00 00 01 02",
         truncated("2147483647", "2"), too_small},
        {"ForgedTextLength", outcome<Label>, "00 00 00 00 00 01 00 00 61",
         truncated("1099511627776", "1"), bad_length},
        {"ForgedCountOfRecords", outcome<Labels>, "00 00 00 00 00 00 00 10", truncated("8", "0"),
         bad_length},
        {"ForgedShellSizedCountOfRecords", outcome<Labels>, "FF FF FF 7F 00 00 00 00",
         truncated("8", "0"), too_small},
        {"ForgedMapCount", outcome<Dictionary>,
         "FF FF FF 7F 00 00 00 00 01 00 00 00 00 00 00 00 61 01 00 00 00", truncated("8", "0"),
         too_small},
        {"ForgedCountOfEmptyRecords", outcome<Renders>, "00 00 00 00 00 00 00 10",
         "error: invalid length 1152921504606846976, expected at most 65536 elements that take "
         "no bytes",
         bad_length},
        {"CountOfEmptyRecordsAboveCap", outcome<Renders>, "01 00 01 00 00 00 00 00",
         "error: invalid length 65537, expected at most 65536 elements that take no bytes",
         bad_length},
    };
    return rows;
}

class DecodeTest : public SideTableTest<&cases> {};

TEST_P(DecodeTest, GivesTheExpectedOutcomeWithoutLargeAllocations) {
    // Converted before the measurement starts, so the input's own buffer is not counted.
    const auto bytes = hex(row().bytes);
    std::string result;
    // Takes the biggest single request made during the call, which includes building the outcome
    // text as well as decoding. The limit below therefore covers both, and a row with a long debug
    // form could exceed it without any fault in the decoder.
    const std::size_t largest =
        allocations_during([&] { result = row().decode_outcome(bytes, side()); }).largest;
    // Compared after probing has ended, so what the assertion allocates stays out of the figure.
    EXPECT_EQ(result, side() == Side::core ? row().core : row().shell);
    // Nothing is reserved from a count or length read off the input.
    EXPECT_LT(largest, std::size_t{4096});
}

INSTANTIATE_TEST_SUITE_P(Wire, DecodeTest, DecodeTest::parameters(), DecodeTest::name);

// The count 00 00 01 00 is 65536, the last one accepted; the table's CountOfEmptyRecordsAboveCap
// row covers 65537. This stands apart from the table because a vector of 65536 records, at least
// one byte each in memory, needs a block far above the 4096 bytes the table test allows.
TEST(Decode, AcceptsEmptyRecordsUpToTheCap) {
    const auto decoded = decode<Renders>(hex("00 00 01 00 00 00 00 00"), Side::shell);
    // Stops here on an error, since the next line reads the decoded value.
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
    EXPECT_EQ(decoded->renders.size(), 65536U);
}

}  // namespace
}  // namespace orvella::wire::test_types
