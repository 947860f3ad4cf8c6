// Hashing agrees with equality; debug forms show structure but never unsafe contents.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "lib/wire/testing/test_types.hpp"

namespace orvella::wire::test_types {
namespace {

// Builds tables of typed values, hides their types behind closures, and loops over the rows to
// compare hashes or debug text. Two hash tests share one row type, one demanding equal results and
// the other different ones. Nothing is hashed or printed while a table is built: that happens in
// the loops, where a failed check names its row and the loop goes on.
struct HashPair {
    std::string name;
    std::function<std::size_t()> first;
    std::function<std::size_t()> second;
};

// One T is deduced from both arguments, so they must have the same type. The closures hold copies,
// so a row outlives the temporaries it was built from.
template <class T>
HashPair pair(std::string name, T first, T second) {
    return {std::move(name), [first] { return wire::hash(first); },
            [second] { return wire::hash(second); }};
}

// Inserts in the order given, so a test can build one map in two ways.
Dictionary dictionary_inserted(std::vector<std::pair<std::string, std::uint32_t>> entries) {
    Dictionary dictionary;
    for (auto& [key, value] : entries) {
        dictionary.entries.emplace(std::move(key), value);
    }
    return dictionary;
}

Scalars with_zeros(double f64, float f32) {
    Scalars scalars;
    scalars.f64 = f64;
    scalars.f32 = f32;
    return scalars;
}

// Zero and negative zero compare equal but differ in their sign bit, so a hash over the raw bits
// would fail here. Signal::Reset cannot be encoded, yet it has to hash.
TEST(Hash, EqualValuesHashAlike) {
    const std::vector<HashPair> equal = {
        pair("MapInAnyInsertionOrder", dictionary_inserted({{"a", 1}, {"b", 2}, {"c", 3}}),
             dictionary_inserted({{"c", 3}, {"a", 1}, {"b", 2}})),
        pair("SignedZeros", with_zeros(0.0, 0.0F), with_zeros(-0.0, -0.0F)),
        pair("InternalCases", Signal{Signal::Reset{}}, Signal{Signal::Reset{}}),
        pair("NestedRequests", Request{1, Signal{Signal::Start{Label{"x"}, Mode::manual}}, {}},
             Request{1, Signal{Signal::Start{Label{"x"}, Mode::manual}}, {}}),
    };
    for (const auto& row : equal) {
        EXPECT_EQ(row.first(), row.second()) << row.name;
    }
}

// The first row holds the same characters, "abc", cut at different points, so the hash must
// reflect where a text ends. Unequal values may collide in general; the check is about these
// chosen rows.
TEST(Hash, DifferentValuesHashApart) {
    const std::vector<HashPair> different = {
        pair("TextSplitElsewhere", Labels{{Label{"ab"}, Label{"c"}}},
             Labels{{Label{"a"}, Label{"bc"}}}),
        pair("AbsentOrFalse", MaybeFlag{}, MaybeFlag{false}),
        pair("EmptyOrZero", Numbers{}, Numbers{{0}}),
        pair("SwappedMapValues", Dictionary{{{"a", 1}, {"b", 2}}},
             Dictionary{{{"a", 2}, {"b", 1}}}),
        pair("OtherCase", Signal{Signal::TimeChanged{}},
             Signal{Signal::ModeChanged{Mode::automatic}}),
        pair("OtherInternalCase", Signal{Signal::Reset{}}, Signal{Signal::Forget{}}),
        pair("OtherMode", Mode::automatic, Mode::manual),
    };
    for (const auto& row : different) {
        EXPECT_NE(row.first(), row.second()) << row.name;
    }
}

// Dropping the second "a" takes both an equal hash and equality.
TEST(Hash, ServesUnorderedContainers) {
    std::unordered_set<Label, Hasher> labels{Label{"a"}, Label{"b"}, Label{"a"}};
    EXPECT_EQ(labels.size(), 2U);
}

struct DebugCase {
    std::string name;
    std::function<std::string()> print;
    std::string expected;
};

template <class T>
DebugCase printed(std::string name, T value, std::string expected) {
    return {std::move(name), [value] { return debug_string(value); }, std::move(expected)};
}

TEST(DebugString, ShowsSafeStructureAndRedactsTheRest) {
    Scalars scalars;
    scalars.flag = true;
    scalars.u8 = 171;
    scalars.i16 = -2;
    // 2^64 + 2 needs both halves of the integer: printing the low 64 bits alone would give 2.
    scalars.u128 = (static_cast<UInt128>(1) << 64) | 2;
    scalars.i128 = -1;
    scalars.f32 = 1.5F;
    scalars.f64 = -2.25;
    // Redaction goes by type, not content: an empty Batch is hidden too, and Login shows its label
    // while the credentials inside stay redacted. Byte arrays show just their count, and scalars
    // left unset print as 0.
    const std::vector<DebugCase> rows = {
        printed("UnsafeRecord", Credentials{"hunter2"}, "Credentials([REDACTED])"),
        printed("UnsafeNesting", Batch{}, "Batch([REDACTED])"),
        printed("UnsafeInsideSafe", Login{Label{"ann"}, Credentials{"pw"}},
                "Login { Label { \"ann\" }, Credentials([REDACTED]) }"),
        printed(
            "EnumerationWithFields",
            Request{
                7, Signal{Signal::Start{Label{"a\"b\n"}, Mode::manual}}, {{"k", Numbers{{1, 2}}}}},
            "Request { 7, Signal::start(Label { \"a\\\"b\\n\" }, Mode::manual), "
            "{\"k\": Numbers { [1, 2] }} }"),
        printed("CaseWithoutPayload", Signal{Signal::TimeChanged{}}, "Signal::timeChanged"),
        printed("InternalCase", Signal{Signal::Reset{}}, "Signal::Reset"),
        printed("RecordWithoutFields", Render{}, "Render"),
        printed("Optional", MaybeFlag{true}, "MaybeFlag { some(true) }"),
        printed("Absent", MaybeFlag{}, "MaybeFlag { none }"),
        printed("Bytes", Blob{{1, 2, 3}}, "Blob { <3 bytes> }"),
        printed("ValidatedLeaf", Limit{NonZero::make(7).value()}, "Limit { 7 }"),
        printed("UnitEnum", Mode::userDirected, "Mode::userDirected"),
        printed("Scalars", scalars,
                "Scalars { true, 171, 0, 0, 0, 0, -2, 0, 0, 18446744073709551618, -1, 1.5, "
                "-2.25 }"),
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.print(), row.expected) << row.name;
    }
}

}  // namespace
}  // namespace orvella::wire::test_types
