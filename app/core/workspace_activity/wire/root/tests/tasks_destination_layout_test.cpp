// Byte layouts of where a link opens the tasks screen: the destination, its date bounds and the
// item it selects, as both sides read and write them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/workspace_activity/screens/navigation/destination.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::workspace_activity::tasks_destination_layout {
namespace {

using screens::WorkspaceDestination;
using screens::tasks::OwnerScope;
using screens::tasks::PeopleScope;
using screens::tasks::TasksDateRange;
using screens::tasks::TasksDestination;
using screens::tasks::TasksFilter;
using screens::tasks::TasksSelection;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::text;

// Pins how a link's target on the tasks screen is written: scope, filter and owner, then the
// optional date bounds and the optional selected item. Small builders make the destinations and
// the matching bytes, so a row spells out only the part it is about. Everything is encoded as a
// `WorkspaceDestination`, whose index comes first. The last test decodes for the core alone and
// checks what happens to identifier texts.
constexpr const char* kEntryText = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

// An entry is case 2 of the selection. The text has to be valid and canonical, because the rows
// expect it back unchanged.
TasksSelection entry_selection() {
    return {TasksSelection::Entry{domain_identifiers::EntryIdValue::from_str(kEntryText).value()}};
}

// Everyone's open work of every owner: three indices, the scope's without payload.
TasksDestination everyone(TasksDateRange dates, std::optional<TasksSelection> selection) {
    // Dates and selection are taken by value and moved on, so each row can pass temporaries.
    return {PeopleScope{PeopleScope::Everyone{}}, TasksFilter::Open, OwnerScope::All,
            std::move(dates), std::move(selection)};
}

// Twelve bytes in the order people scope, filter, owner. They match what `everyone` builds, so
// changing one of the two means changing the other.
const Bytes everyone_open_all = concat({index(0), index(0), index(0)});

// The destination and the selection cross the bridge inside a workspace destination: as its case
// `tasks` (1) and its case `task` (2).
WorkspaceDestination tasks_screen(TasksDestination destination) {
    // Adds the destination's index 1, which `in_tasks` puts in front on the byte side.
    return {WorkspaceDestination::Tasks{std::move(destination)}};
}

// Adds index 2. Here the selection follows directly, without the option tag it has inside a tasks
// destination.
WorkspaceDestination one_task(TasksSelection selection) {
    return {WorkspaceDestination::Task{std::move(selection)}};
}

// Joins the parts first and then puts the index in front, so callers list only the bytes after it.
Bytes in_tasks(std::initializer_list<Bytes> parts) {
    return concat({index(1), concat(parts)});
}

// One row writes out a text's parts by hand, which fixes the text format itself: an eight-byte
// length, then the characters without a terminator.
TEST(TasksDestinationLayout, SelectionBoundsAndDestination) {
    // SelectionEntry gives the length as 0x24, or 36, and copies exactly that many characters.
    // OnlyLastDay has tag 0 for the first day, then tag 1, length 0A (10) and ten characters.
    // EmptyFirstDay has tag 1 and a length of zero, so it is one eight-byte length longer than a
    // range without bounds. The last row uses values other than zero for all three indices, which
    // pins their order against Me, Completed and Theirs.
    wire::testing::expect_layouts({
        layout("SelectionEntry", one_task(entry_selection()),
               concat({index(2), hex("02 00 00 00 24 00 00 00 00 00 00 00"),
                       Bytes(kEntryText, kEntryText + 36)})),
        // No bounds: two zero tags; no selection: one more.
        layout("WithoutBoundsOrSelection", tasks_screen(everyone({}, std::nullopt)),
               in_tasks({everyone_open_all, hex("00 00"), hex("00")})),
        layout("OnlyLastDay", tasks_screen(everyone({std::nullopt, "2025-03-01"}, std::nullopt)),
               in_tasks({everyone_open_all, hex("00 01 0A 00 00 00 00 00 00 00"),
                         Bytes{'2', '0', '2', '5', '-', '0', '3', '-', '0', '1'}, hex("00")})),
        layout("EmptyFirstDay", tasks_screen(everyone({"", std::nullopt}, std::nullopt)),
               in_tasks({everyone_open_all, hex("01 00 00 00 00 00 00 00 00 00"), hex("00")})),
        layout("WithSelection", tasks_screen(everyone({}, entry_selection())),
               in_tasks({everyone_open_all, hex("00 00"), hex("01"), index(2), text(kEntryText)})),
        layout("CompletedTheirsOfOneDay",
               tasks_screen({PeopleScope{PeopleScope::Me{}},
                             TasksFilter::Completed,
                             OwnerScope::Theirs,
                             {"2025-03-01", "2025-03-01"},
                             std::nullopt}),
               in_tasks({index(1), index(1), index(2), hex("01"), text("2025-03-01"), hex("01"),
                         text("2025-03-01"), hex("00")})),
    });
    // A bound that is present but has no characters is not the same as no bound, in memory as on
    // the wire.
    EXPECT_NE((TasksDateRange{std::nullopt, std::nullopt}), (TasksDateRange{"", std::nullopt}));
}

// The owner row needs a valid scope and filter before its bad index 3, since the three are read in
// that order.
TEST(TasksDestinationLayout, RefusedBytes) {
    using wire::testing::refused;
    using wire::testing::refused_index;
    // SelectionTag2 has two zero tags for the dates, so the 2 lands on the selection's tag. An
    // option accepts only 0 and 1 there.
    wire::testing::expect_refusals({
        refused_index<WorkspaceDestination>("SelectionIndex4", concat({index(2), index(4)}),
                                            "TasksSelection", 4, 4),
        refused_index<WorkspaceDestination>("StatusIndex3", in_tasks({index(0), index(3)}),
                                            "TasksFilter", 3, 3),
        refused_index<WorkspaceDestination>("OwnerIndex3", in_tasks({index(0), index(0), index(3)}),
                                            "OwnerScope", 3, 3),
        refused<WorkspaceDestination>("SelectionTag2",
                                      in_tasks({everyone_open_all, hex("00 00 02")}),
                                      "invalid value: integer `2`, expected an option tag 0 or 1",
                                      "Incorrect value for option tag: 2"),
    });
}

// Links may carry an identifier with white space around it; the decoded selection must still equal
// one built from the bare text.
TEST(TasksDestinationLayout, TheCoreKeepsTheCanonicalIdentifier) {
    // The first 2 picks the destination's single task, the second the selection's entry.
    const auto decoded = wire::decode<WorkspaceDestination>(
        concat({index(2), index(2), text(std::string("  ") + kEntryText + "\n")}),
        wire::Side::core);
    // Guards the `value()` below, and prints the refusal's message if there is one.
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
    EXPECT_EQ(decoded.value(), one_task(entry_selection()));
    // Selection 0 is parsed as a task identifier, so the expected description comes from
    // `TaskIdValue` and not from the entry's parser.
    const auto refused = wire::decode<WorkspaceDestination>(
        concat({index(2), index(0), text("task")}), wire::Side::core);
    // Without this stop a successful decode would make the read of `error()` below invalid.
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(
        refused.error().message,
        "invalid value: " + domain_identifiers::TaskIdValue::from_str("task").error().description);
}

}  // namespace
}  // namespace orvella::workspace_activity::tasks_destination_layout
