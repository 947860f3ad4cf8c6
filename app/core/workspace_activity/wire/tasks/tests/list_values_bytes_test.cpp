// Byte layouts of the values a tasks list or the sidebar is scoped, filtered, searched and paged
// by: the two page forms are not interchangeable, an absent search or limit is not an empty one,
// and an identifier arrives in any UUID form but is kept canonical.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "app/core/workspace_activity/screens/tasks/people_scope.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_values.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::workspace_activity::screens::tasks {
namespace {

using documents::people::group::ContactGroup;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused;
using wire::testing::refused_index;
using wire::testing::text;

// Pairs hand-built pages, scopes, filters and searches with the bytes written for them, then feeds
// malformed bytes to the same types and names the refusal expected. Two small builders supply the
// nested values, and the identifier constants serve both as input and as expected text. In these
// layouts a case index takes four bytes, low byte first, an option tag takes one byte, and a text
// follows an eight-byte length. The last tests decode identifiers on the core side and check how a
// search prints. Each test stands alone, so their order does not matter.
constexpr const char* kListTaskId = "6f1d2c3b-4a59-4e6f-8a7b-9c0d1e2f3a4b";
// Written in lower case without padding, because a later test compares it with the canonical text
// that comes out of a decoded identifier.
constexpr const char* kListContactId = "0a1b2c3d-4e5f-4061-8273-8495a6b7c8d9";

// The limit sits inside the policy case, so the bytes are case index 1, then the limit, then the
// offset: 4 + 8 + 8 = 20. The page value form carries the same two numbers behind a one-byte
// option tag instead, which makes 17.
ListPagination limited(std::uint64_t limit, std::uint64_t offset) {
    return {{PaginationPolicy::Limited{{limit}}}, {offset}};
}

// Leaves the other filters at their defaults, so a difference from the default layout can come
// from the search alone. Passing nullopt and passing an empty search give different bytes.
TasksSectionFiltersValue with_search(std::optional<ListSearch> search) {
    TasksSectionFiltersValue value;
    value.search = std::move(search);
    return value;
}

// The rows pin field order and case indices as well as sizes, so reordering fields or cases in one
// of these types changes the expected bytes.
TEST(ListValuesLayout, PagesSearchesAndScopes) {
    // The call to value() relies on the constant being a well-formed identifier; the expected
    // bytes below are built from the same constant.
    const auto task_id = domain_identifiers::TaskIdValue::from_str(kListTaskId).value();
    const auto contact_id = domain_identifiers::ContactIdValue::from_str(kListContactId).value();
    // The largest offset must come out as eight FF bytes, which shows that the full unsigned range
    // is carried and that no offset is kept back to mean "none".
    const auto max = std::numeric_limits<std::uint64_t>::max();
    // In the default filters, three indices take 12 bytes, the absent dates, sentiment, search and
    // limit take one tag each, and the offset takes 8. An empty search turns its tag to 01 and
    // adds an eight-byte zero length, so that row grows from 24 to 32 bytes. The dates row with
    // "soon" shows that a date bound is written as plain text, without being checked as a date.
    wire::testing::expect_layouts({
        layout("PageValueWithoutLimit", ListPaginationValue{std::nullopt, 0},
               "00 00 00 00 00 00 00 00 00"),
        layout("PageValueLimited", ListPaginationValue{25, 50},
               "01 19 00 00 00 00 00 00 00 32 00 00 00 00 00 00 00"),
        layout("PageValueOffsetOnly", ListPaginationValue{std::nullopt, 20},
               "00 14 00 00 00 00 00 00 00"),
        layout("PageValueLimitZeroLargestOffset", ListPaginationValue{0, max},
               "01 00 00 00 00 00 00 00 00 FF FF FF FF FF FF FF FF"),
        layout("PageUnlimited", ListPagination{{PaginationPolicy::Unlimited{}}, {0}},
               "00 00 00 00 00 00 00 00 00 00 00 00"),
        layout("PageLimited25", limited(25, 0),
               "01 00 00 00 19 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"),
        layout("PageLimited50From100", limited(50, 100),
               "01 00 00 00 32 00 00 00 00 00 00 00 64 00 00 00 00 00 00 00"),
        layout("EmptySearch", ListSearch{""}, "00 00 00 00 00 00 00 00"),
        layout("PeopleEveryone", PeopleScope{PeopleScope::Everyone{}}, "00 00 00 00"),
        layout("PeopleMe", PeopleScope{PeopleScope::Me{}}, "01 00 00 00"),
        layout("PeopleFirstGroup", PeopleScope{PeopleScope::Group{ContactGroup::Align}},
               "02 00 00 00 00 00 00 00"),
        layout("PeopleNetwork", PeopleScope{PeopleScope::Group{ContactGroup::Network}},
               "02 00 00 00 03 00 00 00"),
        layout("PeopleContact", PeopleScope{PeopleScope::Contact{contact_id}},
               concat({index(3), text(kListContactId)})),
        layout("ScopeEveryone", TasksSectionScope{TasksSectionScope::Everyone{}}, "00 00 00 00"),
        layout("ScopeItemTask",
               TasksSectionScope{TasksSectionScope::Item{{TasksItemFilter::Task{task_id}}}},
               concat({index(3), index(0), text(kListTaskId)})),
        layout("DatesBetween",
               DateRangeFilterValue{DateRangeFilterValue::Between{"2024-01-01", "2024-01-31"}},
               concat({index(2), text("2024-01-01"), text("2024-01-31")})),
        layout("DatesNoDateAtAll", DateRangeFilterValue{DateRangeFilterValue::From{"soon"}},
               concat({index(0), text("soon")})),
        layout(
            "FiltersDefault", TasksSectionFiltersValue{},
            concat({index(0), index(0), index(0), hex("00 00 00 00"), wire::testing::zero_count})),
        layout("FiltersEmptySearch", with_search(ListSearch{""}),
               concat({index(0), index(0), index(0), hex("00 00 01"), wire::testing::zero_count,
                       hex("00"), wire::testing::zero_count})),
        layout(
            "FiltersEverything",
            TasksSectionFiltersValue{TasksFilter::All,
                                     TaskKindFilter::Journal,
                                     OwnerScope::Theirs,
                                     DateRangeFilterValue{DateRangeFilterValue::To{"2024-02-29"}},
                                     Sentiment::Neutral,
                                     ListSearch{"Ann"},
                                     {10, 30}},
            concat({index(2), index(2), index(2), hex("01"), index(1), text("2024-02-29"),
                    hex("01"), index(1), hex("01"), text("Ann"), hex("01"),
                    hex("0A 00 00 00 00 00 00 00 1E 00 00 00 00 00 00 00")})),
    });
}

// A total size catches a field added to the filters or an index of another width, even where the
// new bytes would all be zero.
TEST(ListValuesLayout, DefaultFiltersAreTwentyFourBytes) {
    EXPECT_EQ(wire::encode(TasksSectionFiltersValue{}).value().size(), 24U);
    // The same all-cases index means different things in the three filters.
    TasksSectionFiltersValue all;
    // All has index 2 in the status filter, while the default status is index 0.
    all.status = TasksFilter::All;
    // Status is the first field and its index is written low byte first, so 02 00 00 00 puts the 2
    // in the very first byte.
    EXPECT_EQ(wire::encode(all).value().front(), 0x02);
}

// A refusal names the type whose index was wrong, not the value around it. To reach the owner
// index, the bytes must first hold a valid status and a valid kind, hence the eight zero bytes
// before the 3.
TEST(ListValuesLayout, RefusedIndicesAndTags) {
    // Most index rows use the first number past the last case, such as 4 for the people scope,
    // whose contact case is 3. A new case at the end of such a type makes that number valid, and
    // the row has to move with it. In the short offset row, tag 00 says there is no limit, so the
    // two bytes left are read as the start of an eight-byte offset.
    wire::testing::expect_refusals({
        refused_index<ListPagination>("PolicyIndex2", hex("02 00 00 00"), "PaginationPolicy", 2, 2),
        refused_index<TasksSectionScope>("ScopeIndex4", hex("04 00 00 00"), "TasksSectionScope", 4,
                                         4),
        refused_index<TasksItemFilter>("ItemIndex4", hex("04 00 00 00"), "TasksItemFilter", 4, 4),
        refused_index<DateRangeFilterValue>("DatesIndex3", hex("03 00 00 00"),
                                            "DateRangeFilterValue", 3, 3),
        refused_index<PeopleScope>("PeopleIndex4", hex("04 00 00 00"), "PeopleScope", 4, 4),
        refused_index<TasksSectionFiltersValue>("StatusIndex3", hex("03 00 00 00"), "TasksFilter",
                                                3, 3),
        refused_index<TasksSectionFiltersValue>("KindIndex3", hex("00 00 00 00 03 00 00 00"),
                                                "TaskKindFilter", 3, 3),
        refused_index<TasksSectionFiltersValue>(
            "OwnerIndex3", hex("00 00 00 00 00 00 00 00 03 00 00 00"), "OwnerScope", 3, 3),
        refused<ListPaginationValue>("LimitTag2", hex("02"),
                                     "invalid value: integer `2`, expected an option tag 0 or 1",
                                     "Incorrect value for option tag: 2"),
        refused<ListPaginationValue>("ShortOffset", hex("00 01 02"),
                                     "unexpected end of input: needed 8 bytes, 2 remain",
                                     "Input is too small"),
    });
}

TEST(ListValuesLayout, IdentifiersAreCheckedAndKeptCanonicalByTheCore) {
    // The text is upper case with a space at each end, and its length prefix counts the spaces: 38
    // characters instead of 36.
    const auto padded = concat({index(3), text(" 0A1B2C3D-4E5F-4061-8273-8495A6B7C8D9 ")});
    // The side is passed explicitly because the identifier check under test is the one made when
    // the core decodes.
    const auto decoded = wire::decode<PeopleScope>(padded, wire::Side::core);
    // Must be a fatal check, since the next statement reads the decoded scope.
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
    // The arrow goes through the decode result, and value is the scope's own member holding its
    // case; get then picks the contact case that index 3 selected.
    EXPECT_EQ(orvella::get<PeopleScope::Contact>(decoded->value).contact_id.as_str(),
              kListContactId);

    // Both texts are well framed, with a correct length in front, so it is their content that has
    // to be refused. The empty one shows that no text at all does not pass as an absent
    // identifier.
    for (const auto& bytes :
         {concat({index(3), text("not an id")}), concat({index(3), text("")})}) {
        EXPECT_FALSE(wire::decode<PeopleScope>(bytes, wire::Side::core).has_value());
        // Index 3 is in range for the item filter as well, since 4 is the one refused above, so
        // the index is not the reason for this refusal.
        EXPECT_FALSE(wire::decode<TasksItemFilter>(bytes, wire::Side::core).has_value());
    }
}

TEST(ListValuesLayout, SearchTextStaysOutOfLogs) {
    // The type name stays readable while the whole text gives way to a fixed marker, so the output
    // does not show even how long the search was.
    EXPECT_EQ(wire::debug_string(ListSearch{"Ann's birthday"}), "ListSearch([REDACTED])");
}

}  // namespace
}  // namespace orvella::workspace_activity::screens::tasks
