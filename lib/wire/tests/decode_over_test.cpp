// Decoding over a value decoded before: the result is what a fresh decode gives, and shared values
// the input repeats at their place are kept rather than decoded again.
#include "lib/wire/decode_over.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "lib/wire/testing/test_types.hpp"

namespace orvella::wire::test_types {
namespace {

// Checks that decoding over an existing value ends in the same value and bytes as decoding from
// nothing. The first suite does so for Journal, whose variants, lists and optionals change shape
// between the held value and the next one. The second uses SharedLabels and also compares
// addresses, to see which shared labels survived. Both build their values with small helpers,
// encode them, and hand the bytes to decode_over.
Signal attach(std::vector<std::uint8_t> bytes, std::optional<std::uint32_t> limit) {
    Signal::Attach attached{Blob{std::move(bytes)}, std::nullopt};
    if (limit) {
        // A limit must be non-zero, as make gives an error for 0 and the result is unwrapped
        // unchecked; the cases use 7 and 2.
        attached.limit = Limit{NonZero::make(*limit).value()};
    }
    return Signal{std::move(attached)};
}

// Passing nullopt for labels leaves the field absent, while an empty vector gives a present Labels
// with no entries. The two encode differently, so cases can move between them.
Journal journal(std::vector<Signal> signals, std::vector<MaybeFlag> flags,
                std::optional<std::vector<std::string>> labels) {
    Journal made;
    made.signals = std::move(signals);
    made.flags = std::move(flags);
    if (labels) {
        made.labels.emplace();
        for (auto& text : *labels) {
            made.labels->labels.push_back({std::move(text)});
        }
    }
    // Every journal carries one group of two field-less records: 16 bytes on the wire, an 8-byte
    // outer count and an 8-byte inner count, with nothing for the records.
    made.render_groups.groups = {Renders{{Render{}, Render{}}}};
    return made;
}

// The input is made from next and decoded over held, so what held has and next lacks must vanish.
struct OverCase {
    std::string name;
    Journal held;
    Journal next;
};

class DecodeOver : public ::testing::TestWithParam<std::tuple<OverCase, Side>> {};

TEST_P(DecodeOver, GivesWhatAFreshDecodeGives) {
    const auto& [cases, side] = GetParam();
    // The held value is itself a decode on the same side, so decode_over starts from what an
    // earlier input left behind.
    auto held = decode<Journal>(encode(cases.held).value(), side).value();
    ASSERT_TRUE(decode_over(held, encode(cases.next).value(), side).has_value());
    EXPECT_EQ(held, cases.next);
    // Journal has no maps, so equal values must also encode to equal bytes.
    EXPECT_EQ(encode(held).value(), encode(cases.next).value());
}

const Signal started{Signal::Start{Label{"first"}, Mode::manual}};
const Signal mode_changed{Signal::ModeChanged{Mode::userDirected}};

// Each row aims at one kind of leftover. In CaseKeptPayloadShorter the variant stays on Attach
// while its bytes go from three to one and its limit disappears, so a payload reused without
// clearing would still show 2, 3 or the 7.
INSTANTIATE_TEST_SUITE_P(
    Wire, DecodeOver,
    ::testing::Combine(
        ::testing::Values(
            OverCase{"Same", journal({started, mode_changed}, {{true}}, {{"a", "b"}}),
                     journal({started, mode_changed}, {{true}}, {{"a", "b"}})},
            OverCase{"CaseKeptPayloadShorter", journal({attach({1, 2, 3}, 7)}, {}, std::nullopt),
                     journal({attach({4}, std::nullopt)}, {}, std::nullopt)},
            OverCase{"CaseChanged", journal({started, attach({1}, 2)}, {}, std::nullopt),
                     journal({mode_changed, started}, {}, std::nullopt)},
            OverCase{"OptionsGoneAndCome", journal({}, {{true}, {}}, {{"a"}}),
                     journal({}, {{}, {false}}, std::nullopt)},
            OverCase{"ListsLonger", journal({started}, {{true}}, {{"a"}}),
                     journal({started, mode_changed, started}, {{true}, {false}, {}},
                             {{"a", "bc", ""}})},
            OverCase{"ListsEmptied",
                     journal({started, mode_changed}, {{true}, {false}}, {{"a", "b"}}),
                     journal({}, {}, {{}})}),
        ::testing::Values(Side::core, Side::shell)),
    [](const auto& instance) {
        return std::get<0>(instance.param).name +
               (std::get<1>(instance.param) == Side::core ? "Core" : "Shell");
    });

SharedLabels labels(const std::vector<std::string>& texts) {
    SharedLabels made;
    for (const auto& text : texts) {
        made.labels.push_back(Label{text});
    }
    return made;
}

// How the held value came to be.
enum class Held { DecodedHere, DecodedOnTheOtherSide, BuiltAndEncoded };

std::string held_name(Held held) {
    switch (held) {
        case Held::DecodedHere:
            return "DecodedHere";
        case Held::DecodedOnTheOtherSide:
            return "DecodedOnTheOtherSide";
        case Held::BuiltAndEncoded:
            return "BuiltAndEncoded";
    }
    return {};
}

// Describes one input for the held labels "a", "bc", "d": next lists the texts that are decoded
// over them.
struct KeptCase {
    std::string name;
    std::vector<std::string> next;
    // The held value's positions whose shared value the result keeps, when decoded on this side.
    std::vector<std::size_t> kept;
};

class DecodeOverShared : public ::testing::TestWithParam<std::tuple<KeptCase, Held>> {};

TEST_P(DecodeOverShared, KeepsOnlyValuesDecodedHereThatTheInputRepeatsInPlace) {
    const auto& [cases, made] = GetParam();
    const auto first = labels({"a", "bc", "d"});
    const auto first_bytes = encode(first).value();
    // The copy shares its labels with first, so in the BuiltAndEncoded case held never went
    // through a decoder.
    SharedLabels held = first;
    if (made == Held::BuiltAndEncoded) {
        // Asking each label for its bytes first makes the case stricter: a value that has been
        // encoded, but not decoded on this side, must still not be kept.
        for (const auto& label : held.labels) {
            ASSERT_TRUE(label.core_bytes().has_value());
        }
    } else {
        // decode_over runs below as Side::shell, so a shell decode counts as decoded here and a
        // core decode as the other side.
        held =
            decode<SharedLabels>(first_bytes, made == Held::DecodedHere ? Side::shell : Side::core)
                .value();
    }
    // Another holder of the same values, as a screen holds the rows it shows.
    const auto shown = held;

    const auto next_bytes = encode(labels(cases.next)).value();
    ASSERT_TRUE(decode_over(held, next_bytes, Side::shell).has_value());

    EXPECT_EQ(held, decode<SharedLabels>(next_bytes, Side::shell).value());
    EXPECT_EQ(encode(held).value(), next_bytes);
    EXPECT_EQ(encode(shown).value(), first_bytes) << "the other holder's values are untouched";
    std::vector<std::size_t> kept;
    // Stops at the shorter list: Shorter compares one position, Longer three of its four.
    for (std::size_t at = 0; at < held.labels.size() && at < shown.labels.size(); ++at) {
        // Compares addresses, not texts, so an equal label decoded anew does not count as kept.
        // Because shown still owns the old labels, a new one cannot land on a freed address and
        // pass for the old.
        if (&*std::as_const(held).labels[at] == &*std::as_const(shown).labels[at]) {
            kept.push_back(at);
        }
    }
    EXPECT_EQ(kept, made == Held::DecodedHere ? cases.kept : std::vector<std::size_t>{});
}

// Keeping goes by position. In ShiftedByOne "z", "a", "bc" meet "a", "bc", "d", so nothing is kept
// although all the old texts are still present. In MiddleLonger "bcd" is one byte longer than
// "bc", which moves "d" one byte further into the input, yet "d" is kept.
INSTANTIATE_TEST_SUITE_P(
    Wire, DecodeOverShared,
    ::testing::Combine(::testing::Values(KeptCase{"Same", {"a", "bc", "d"}, {0, 1, 2}},
                                         KeptCase{"MiddleChanged", {"a", "bd", "d"}, {0, 2}},
                                         KeptCase{"MiddleLonger", {"a", "bcd", "d"}, {0, 2}},
                                         KeptCase{"Shorter", {"a"}, {0}},
                                         KeptCase{"Longer", {"a", "bc", "d", "e"}, {0, 1, 2}},
                                         KeptCase{"ShiftedByOne", {"z", "a", "bc", "d"}, {}}),
                       ::testing::Values(Held::DecodedHere, Held::DecodedOnTheOtherSide,
                                         Held::BuiltAndEncoded)),
    [](const auto& instance) {
        return std::get<0>(instance.param).name + held_name(std::get<1>(instance.param));
    });

}  // namespace
}  // namespace orvella::wire::test_types
