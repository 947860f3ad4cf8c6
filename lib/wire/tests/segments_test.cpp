// Encoding in segments: the segments read in order are the flat encoding, they decode to what the
// flat bytes decode to, and a shared value decoded from a referred segment is kept, unread, when
// that segment comes again at its place, or anywhere in the list it was read in (alone or as the
// one value of a row's kind).
#include "lib/wire/segments.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "lib/wire/decode_over.hpp"
#include "lib/wire/testing/test_types.hpp"

namespace orvella::wire::test_types {
namespace {

std::vector<std::uint8_t> flatten(const Segments& segments) {
    std::vector<std::uint8_t> bytes;
    for (const auto& segment : segments.segments()) {
        bytes.insert(bytes.end(), segment.bytes.begin(), segment.bytes.end());
    }
    return bytes;
}

template <class T>
Segments segments_of(const T& value) {
    return encode_segments(std::make_shared<const T>(value)).value();
}

Journal journal(std::uint32_t seed) {
    Journal made;
    made.signals = {Signal{Signal::Start{Label{"start " + std::to_string(seed)}, Mode::manual}}};
    made.scalars.u32 = seed;
    made.flags = {{seed % 2 == 0}, {}};
    return made;
}

SharedPages pages(std::vector<Shared<Journal>> journals, std::vector<std::string> titles) {
    SharedPages made;
    made.pages = std::move(journals);
    for (auto& title : titles) {
        made.titles.labels.push_back(Label{std::move(title)});
    }
    return made;
}

// Random pages drawn from a pool of shared journals and labels, so values share parts with each
// other, some of them encoded before and some edited through one holder.
class RandomPages {
  public:
    explicit RandomPages(std::uint32_t seed) : random_(seed) {
        for (std::uint32_t at = 0; at < 8; ++at) {
            journals_.emplace_back(journal(at));
            labels_.emplace_back(Label{std::string(at, 'x')});
        }
    }

    SharedPages next() {
        SharedPages made;
        made.revision = pick(1000);
        for (auto count = pick(6); count > 0; --count) {
            made.pages.push_back(journals_[pick(journals_.size())]);
        }
        for (auto count = pick(4); count > 0; --count) {
            made.titles.labels.push_back(labels_[pick(labels_.size())]);
        }
        if (pick(2) == 0) {
            made.footer = labels_[pick(labels_.size())];
        }
        if (pick(3) == 0) {
            // Encoded once before, as a kept row is.
            (void)journals_[pick(journals_.size())].core_bytes();
        }
        if (pick(4) == 0) {
            // Edited by the pool, so only the values drawn later see the new text.
            labels_[pick(labels_.size())]->text += "+";
        }
        return made;
    }

  private:
    std::uint32_t pick(std::size_t below) {
        return std::uniform_int_distribution<std::uint32_t>(
            0, static_cast<std::uint32_t>(below) - 1)(random_);
    }

    std::mt19937 random_;
    std::vector<Shared<Journal>> journals_;
    std::vector<Shared<Label>> labels_;
};

TEST(Segments, ReadInOrderAreTheFlatEncodingAndDecodeToIt) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        RandomPages random(seed);
        for (int step = 0; step < 20; ++step) {
            const auto value = random.next();
            const auto flat = encode(value).value();
            const auto segments = segments_of(value);
            ASSERT_EQ(flatten(segments), flat) << "seed " << seed << " step " << step;
            for (const auto side : {Side::core, Side::shell}) {
                EXPECT_EQ(decode<SharedPages>(segments.segments(), side).value(), value);
            }
        }
    }
}

// How the segments of a value fall: fresh bytes only between kept ones, never two fresh in a row.
TEST(Segments, ReferToEveryKeptValueAndCopyOnlyTheBytesBetween) {
    struct Case {
        std::string name;
        SharedPages value;
        // Per segment: true where a shared value's bytes are referred to.
        std::vector<bool> referred;
    };
    const Shared<Journal> one(journal(1));
    const std::vector<Case> cases{
        {"NothingShared", pages({}, {}), {false}},
        {"SharedAfterFreshBytes", pages({one}, {}), {false, true, false}},
        {"AdjacentShared",
         pages({one, one, journal(2)}, {"a"}),
         {false, true, true, true, false, true, false}},
        {"SharedLast",
         [&] {
             auto value = pages({}, {"a"});
             value.footer = Label{"end"};
             return value;
         }(),
         {false, true, false, true}},
    };
    for (const auto& test : cases) {
        const auto segments = segments_of(test.value);
        std::vector<bool> referred;
        for (const auto& segment : segments.segments()) {
            referred.push_back(segment.serial != 0);
            EXPECT_FALSE(segment.bytes.empty()) << test.name;
        }
        EXPECT_EQ(referred, test.referred) << test.name;
        EXPECT_EQ(flatten(segments), encode(test.value).value()) << test.name;
    }
}

TEST(Segments, AValueKeepsItsSerialUntilEditedAndTheEncodingKeepsItsBytes) {
    Shared<Journal> page(journal(1));
    const auto first = page.core_bytes().value();
    EXPECT_NE(first.serial, 0U);
    EXPECT_EQ(page.core_bytes()->serial, first.serial);
    const auto segments = segments_of(pages({page}, {}));
    const auto referred = segments.segments()[1];
    EXPECT_EQ(referred.serial, first.serial);
    EXPECT_EQ(referred.bytes.data(), first.bytes.data()) << "referred to, not copied";

    page->scalars.u32 = 2;
    const auto edited = page.core_bytes().value();
    EXPECT_NE(edited.serial, first.serial);
    EXPECT_NE(edited.serial, 0U);
    // The encoding still holds the value it referred to, edited through another holder.
    EXPECT_EQ(std::vector<std::uint8_t>(referred.bytes.begin(), referred.bytes.end()),
              encode(journal(1)).value());
}

// The shell's read of a view model over the one it read before, as the bridge reads it.
TEST(Segments, ASharedValueReadFromASegmentIsKeptWhenItsSerialComesAgainInPlace) {
    const Shared<Journal> kept(journal(1));
    const Shared<Journal> edited(journal(2));
    const auto first = pages({kept, edited, journal(3)}, {"a"});
    auto held = decode<SharedPages>(segments_of(first).segments(), Side::shell).value();
    const auto shown = held;

    auto next = first;
    next.pages[1]->scalars.u32 = 20;
    // Equal bytes under a serial of their own: decoded again.
    next.pages[2] = Shared<Journal>(journal(3));
    ASSERT_TRUE(decode_over(held, segments_of(next).segments(), Side::shell).has_value());

    EXPECT_EQ(held, next);
    const auto same = [&](std::size_t at) {
        return &*std::as_const(held).pages[at] == &*std::as_const(shown).pages[at];
    };
    EXPECT_TRUE(same(0));
    EXPECT_FALSE(same(1));
    EXPECT_FALSE(same(2));
    EXPECT_EQ(*shown.pages[1], journal(2)) << "the other holder's value is untouched";
    EXPECT_EQ(&*std::as_const(held).titles.labels[0], &*std::as_const(shown).titles.labels[0]);
}

// Each place holds the row read before at its index in `kept` (where `row` says the place's value
// is held), or a row read anew where that index is -1.
template <class Held, class Row>
void expect_kept(const std::vector<Held>& first, const std::vector<int>& kept, const Row& row) {
    for (std::size_t at = 0; at < kept.size(); ++at) {
        if (kept[at] < 0) {
            EXPECT_EQ(std::ranges::count(first, row(at)), 0) << "place " << at;
        } else {
            EXPECT_EQ(row(at), first[static_cast<std::size_t>(kept[at])]) << "place " << at;
        }
    }
}

// A row put in or taken out of a list moves every row after it: each is known by its serial
// wherever it comes, so none of them is read again, and only the new row is.
TEST(Segments, ASharedValueOfAListIsKeptWhenItsSerialComesAgainElsewhereInTheList) {
    const std::vector<Shared<Journal>> rows{journal(1), journal(2), journal(3), journal(4)};
    auto held = decode<SharedPages>(segments_of(pages(rows, {})).segments(), Side::shell).value();
    const auto row = [&](std::size_t at) { return &*std::as_const(held).pages[at]; };
    struct Case {
        const char* change;
        std::vector<Shared<Journal>> rows;
        // The row read before that each place keeps; -1 for a row read anew.
        std::vector<int> kept;
    };
    const Shared<Journal> added(journal(9));
    const std::vector<Case> cases{
        {"one put in front", {added, rows[0], rows[1], rows[2], rows[3]}, {-1, 0, 1, 2, 3}},
        {"one taken out", {rows[0], rows[2], rows[3]}, {0, 2, 3}},
        {"two swapped", {rows[1], rows[0], rows[2], rows[3]}, {1, 0, 2, 3}},
        {"one twice", {rows[3], rows[3]}, {3, 3}},
    };
    for (const auto& change : cases) {
        SCOPED_TRACE(change.change);
        held = decode<SharedPages>(segments_of(pages(rows, {})).segments(), Side::shell).value();
        const std::vector<const Journal*> first{row(0), row(1), row(2), row(3)};
        const auto next = pages(change.rows, {});
        ASSERT_TRUE(decode_over(held, segments_of(next).segments(), Side::shell).has_value());
        EXPECT_EQ(held, next);
        expect_kept(first, change.kept, row);
    }
}

// The same for rows that are each one of several kinds of shared value: a row is known by its kind
// and serial wherever it comes; a place whose row changed kind is read anew.
TEST(Segments, ARowOfSharedKindsIsKeptWhenItsSerialComesAgainElsewhereInTheList) {
    const auto page = [](std::uint32_t seed) {
        return MixedRow{MixedRow::Page{Shared<Journal>(journal(seed))}};
    };
    const auto title = [](std::string text) {
        return MixedRow{MixedRow::Title{Shared<Label>(Label{std::move(text)})}};
    };
    const std::vector<MixedRow> rows{page(1), title("two"), page(3), title("four")};
    MixedRows held;
    // Where a row's value is held, whichever its kind.
    const auto row = [&](std::size_t at) -> const void* {
        const auto& value = std::as_const(held).rows[at].value;
        if (const auto* kept = orvella::get_if<MixedRow::Page>(&value)) {
            return &*kept->journal;
        }
        return &*orvella::get<MixedRow::Title>(value).label;
    };
    struct Case {
        const char* change;
        std::vector<MixedRow> rows;
        // The row read before that each place keeps; -1 for a row read anew.
        std::vector<int> kept;
    };
    const std::vector<Case> cases{
        {"one put in front", {page(9), rows[0], rows[1], rows[2], rows[3]}, {-1, 0, 1, 2, 3}},
        {"one taken out", {rows[0], rows[2], rows[3]}, {0, 2, 3}},
        {"two of other kinds swapped", {rows[1], rows[0], rows[2], rows[3]}, {1, 0, 2, 3}},
        {"one of another kind in a place", {rows[0], title("new"), rows[2]}, {0, -1, 2}},
        {"one twice", {rows[3], rows[3]}, {3, 3}},
    };
    for (const auto& change : cases) {
        SCOPED_TRACE(change.change);
        held = decode<MixedRows>(segments_of(MixedRows{rows}).segments(), Side::shell).value();
        const std::vector<const void*> first{row(0), row(1), row(2), row(3)};
        const MixedRows next{change.rows};
        ASSERT_TRUE(decode_over(held, segments_of(next).segments(), Side::shell).has_value());
        EXPECT_EQ(held, next);
        expect_kept(first, change.kept, row);
    }
}

TEST(Segments, RandomReadsOverTheLastGiveWhatAFreshDecodeGives) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        RandomPages random(seed);
        auto held = decode<SharedPages>(segments_of(random.next()).segments(), Side::shell).value();
        for (int step = 0; step < 20; ++step) {
            const auto value = random.next();
            ASSERT_TRUE(decode_over(held, segments_of(value).segments(), Side::shell).has_value());
            ASSERT_EQ(held, value) << "seed " << seed << " step " << step;
        }
    }
}

// A segment is known again only as the whole of a shared value: a value read from part of one, or
// across two, is decoded every time.
TEST(Segments, OnlyAValueReadFromAWholeSegmentIsKnownByItsSerial) {
    const auto value = pages({}, {"a", "bc"});
    const auto flat = encode(value).value();
    // The labels' count, written fresh, then both labels under one serial, as if one value.
    const std::vector<Segment> cut{{{flat.data(), 4 + 8 + 8}, 0},
                                   {{flat.data() + 20, flat.size() - 20}, 7}};
    ASSERT_EQ(flat.size(), 4 + 8 + 8 + (8 + 1) + (8 + 2) + 1);
    auto held = decode<SharedPages>(cut, Side::shell).value();
    const auto shown = held;
    ASSERT_TRUE(decode_over(held, cut, Side::shell).has_value());
    EXPECT_EQ(held, value);
    EXPECT_NE(&*std::as_const(held).titles.labels[0], &*std::as_const(shown).titles.labels[0]);
}

// Segments that do not hold a whole value, or hold more, are refused as bytes are; a primitive cut
// in two is refused even where the bytes read on would be whole.
TEST(Segments, MalformedSegmentsAreRefusedOnTheShellsSide) {
    const auto value = pages({journal(1)}, {"a"});
    const auto flat = encode(value).value();
    const auto segment = [&](std::size_t from, std::size_t to, std::uint64_t serial = 0) {
        return Segment{{flat.data() + from, to - from}, serial};
    };
    const std::uint8_t extra = 0;
    struct Case {
        std::string name;
        std::vector<Segment> segments;
        std::string error;
    };
    const std::vector<Case> cases{
        {"None", {}, "Input is too small"},
        {"Truncated", {segment(0, flat.size() - 1)}, "Input is too small"},
        {"RevisionCutInTwo", {segment(0, 2), segment(2, flat.size())}, "Input is too small"},
        {"LengthCutInTwo",
         {segment(0, flat.size() - 5), segment(flat.size() - 5, flat.size(), 9)},
         "Input is too small"},
        {"TrailingSegment",
         {segment(0, flat.size()), {{&extra, 1}, 0}},
         "Some input bytes were not read"},
        {"TrailingAfterEmptySegments",
         {segment(0, flat.size()), segment(0, 0), {{&extra, 1}, 3}},
         "Some input bytes were not read"},
    };
    for (const auto& test : cases) {
        const auto decoded = decode<SharedPages>(test.segments, Side::shell);
        ASSERT_FALSE(decoded.has_value()) << test.name;
        EXPECT_EQ(decoded.error().message, test.error) << test.name;
    }
    // Cut only between primitives, with empty segments between, the bytes read as one run.
    const std::vector<Segment> split{segment(0, 4), segment(4, 4), segment(4, 12),
                                     segment(12, flat.size())};
    EXPECT_EQ(decode<SharedPages>(split, Side::shell).value(), value);
}

}  // namespace
}  // namespace orvella::wire::test_types
