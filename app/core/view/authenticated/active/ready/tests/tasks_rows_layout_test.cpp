// Byte layouts of the task rows and what they embed: targets, dates, action summaries and
// commands, occurrence and entry summaries, the sections and the list, which the core writes and
// the shell reads.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks/task_summary.hpp"
#include "app/core/view/authenticated/active/ready/tests/tasks_bytes.hpp"
#include "app/core/view/components/tests/component_bytes.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries {
namespace {

using actions::ActionDeleteCommandViewModel;
using actions::ActionDeleteImpactViewModel;
using actions::ActionEndCommandViewModel;
using actions::ActionEndImpactViewModel;
using DeleteReason = actions::ActionDeleteUnavailableReasonViewModel;
using EndReason = actions::ActionEndUnavailableReasonViewModel;
using components::command::CommandAction;
using components::testing::plain_command;
using components::testing::plain_command_bytes;
using entries::EntryNextActionViewModel;
using NextAction = EntryNextActionViewModel;
using tasks::JournalTaskSummaryViewModel;
using tasks::ScheduleTaskSummaryViewModel;
using tasks::TaskSummaryViewModel;
using testing::bytes_of;
using testing::u64;
using testing::user_target;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused_boolean;
using wire::testing::refused_index;
using wire::testing::refused_option_tag;
using wire::testing::text;
using wire::testing::zero_count;

// Builds the one occurrence that the journal rows and the entry below embed, around an action
// naming the same task. The ids cross over: the action is "a" and points at "o", while the
// occurrence is "o" and points at "a". Using different letters means a swapped pair of ids would
// change the encoded bytes.
occurrences::OccurrenceSummaryViewModel occurrence() {
    // Positional initialisation, so the order here has to follow the struct's declaration. The two
    // std::nullopt members, third and last, are the two single 00 bytes that the summary check in
    // ActionImpactsReasonsAndCommands expects.
    actions::ActionSummaryViewModel action{"a",
                                           "o",
                                           std::nullopt,
                                           "T",
                                           "2025-03-05",
                                           "d",
                                           user_target(),
                                           {actions::ActionKind::Commitment, "C"},
                                           {actions::Owner::Theirs, "Th", {}},
                                           {actions::Owner::Theirs, "Th"},
                                           std::nullopt};
    // Kind, ownership and owner are copied out of the action just built, so the outer and nested
    // values agree. The action goes in last and is copied, not moved, which keeps the earlier
    // reads from it valid.
    return {"o",
            "a",
            "T",
            "2025-03-05",
            {documents::work::occurrence::ShownOccurrenceState::Scheduled, "S"},
            user_target(),
            action.kind,
            action.ownership,
            action.owner,
            action};
}

// These three strings double as the tail of a row's date: a date encodes as its kind index
// followed by the same three texts. That is why the expected bytes below write index(0) and then
// bytes_of(due()) for a date, and why the strings in each row's date must stay equal to these.
tasks::TaskDueDateViewModel due() {
    return {"2025-03-05", "Mar 5", "Today"};
}

// Sets the members that always take up bytes and leaves the optional ones at their defaults, which
// encode as single 00 tags. Tests switch on one option at a time from here. Anything changed up to
// and including the open command must be changed in bare_journal_row_head too.
JournalTaskSummaryViewModel bare_journal_row(std::string id) {
    JournalTaskSummaryViewModel row;
    // Copy first, move second: id is still needed for task_id on the next line, and a moved-from
    // string has no dependable content. Both fields end up with the same text, which is why the
    // head starts with text(id) twice.
    row.id = id;
    row.task_id = std::move(id);
    row.icon = icon::AppIcon::Commitment;
    row.color = color::AppColor::Commitment;
    row.due = "2025-03-05";
    row.due_date = due();
    row.date = {tasks::TaskDateKindViewModel::Due, "2025-03-05", "Mar 5", "Today"};
    row.open = plain_command("Open", CommandAction::OpenTasks);
    row.occurrence = occurrence();
    return row;
}

// The expected encoding of bare_journal_row from its first field through its open command. It
// stops there because the optional commands follow directly, so each test can append its own tags,
// then the occurrence and one last absent tag.
Bytes bare_journal_row_head(const std::string& id) {
    // index(0) is the Due kind, and the due() bytes after it are the rest of the date. The lone 00
    // between the date and the open command is an option left absent.
    return concat({text(id), text(id), index(static_cast<std::uint32_t>(icon::AppIcon::Commitment)),
                   index(static_cast<std::uint32_t>(color::AppColor::Commitment)),
                   text("2025-03-05"), bytes_of(due()), index(0), bytes_of(due()), hex("00"),
                   plain_command_bytes("Open", CommandAction::OpenTasks)});
}

// Pins the bytes of the delete and end impacts, their unavailable reasons, the commands holding
// both, and the small action values that rows embed. A reason is a four-byte index followed by its
// payload, so reordering the alternatives changes the wire format even though the C++ still
// compiles.
TEST(TaskRowsLayout, ActionImpactsReasonsAndCommands) {
    // Label and action here must match the arguments given to plain_command_bytes in the table,
    // since the expected bytes are built from those separately.
    const auto delete_command = plain_command("Delete", CommandAction::DeleteTask);
    const auto end_command = plain_command("End", CommandAction::EndAction);
    // Three eight-byte little-endian numbers, 24 bytes in all. Both impact types share them, so
    // the table shows that the delete and end impacts have the same layout.
    const Bytes counts = concat({u64(2), u64(1), u64(0)});
    // In DeleteMissingActionWithoutImpact, "00 01 02 00 00 00 01" reads as impact absent, reason
    // present, reason index 2 in four little-endian bytes, then the present tag of the text
    // "gone". The end command has the same shape with index 4. The two recurrence rows keep an
    // absent ending (00) apart from a present but empty one (01 and a zero length).
    wire::testing::expect_layouts({
        layout("DeleteImpact", ActionDeleteImpactViewModel{2, 1, 0}, counts),
        layout("EndImpactSameBytes", ActionEndImpactViewModel{2, 1, 0}, counts),
        layout("DeleteCompletedHistory", DeleteReason{DeleteReason::CompletedHistory{}}, index(0)),
        layout("DeleteInvariantAbc", DeleteReason{DeleteReason::InvariantViolation{"abc"}},
               "01 00 00 00 03 00 00 00 00 00 00 00 61 62 63"),
        layout("DeleteMissingAction", DeleteReason{DeleteReason::MissingAction{}}, index(2)),
        layout("EndNotRecurring", EndReason{EndReason::NotRecurring{}}, index(0)),
        layout("EndNoCompletedHistory", EndReason{EndReason::NoCompletedHistory{}}, index(1)),
        layout("EndAlreadyEnded", EndReason{EndReason::AlreadyEnded{}}, index(2)),
        layout("EndInvariant", EndReason{EndReason::InvariantViolation{"abc"}},
               concat({index(3), text("abc")})),
        layout("EndMissingAction", EndReason{EndReason::MissingAction{}}, index(4)),
        layout("DeleteMissingActionWithoutImpact",
               ActionDeleteCommandViewModel{delete_command, "Sure?", std::nullopt,
                                            DeleteReason{DeleteReason::MissingAction{}}, "gone"},
               concat({plain_command_bytes("Delete", CommandAction::DeleteTask), text("Sure?"),
                       hex("00 01 02 00 00 00 01"), text("gone")})),
        layout("EndMissingActionWithoutImpact",
               ActionEndCommandViewModel{end_command, "", std::nullopt,
                                         EndReason{EndReason::MissingAction{}}, "gone"},
               concat({plain_command_bytes("End", CommandAction::EndAction), zero_count,
                       hex("00 01 04 00 00 00 01"), text("gone")})),
        layout(
            "DeleteWithImpactWithoutReason",
            ActionDeleteCommandViewModel{delete_command, "", ActionDeleteImpactViewModel{2, 1, 0},
                                         std::nullopt, std::nullopt},
            concat({plain_command_bytes("Delete", CommandAction::DeleteTask), zero_count, hex("01"),
                    counts, hex("00 00")})),
        layout("KindCommitmentAbc",
               actions::ActionKindValue{actions::ActionKind::Commitment, "abc"},
               "01 00 00 00 03 00 00 00 00 00 00 00 61 62 63"),
        layout("OwnerTheirs", actions::OwnerValue{actions::Owner::Theirs, ""},
               concat({index(1), zero_count})),
        layout("RecurrenceWithoutEnding",
               actions::ActionRecurrenceViewModel{"W", "S", std::nullopt},
               concat({text("W"), text("S"), hex("00")})),
        layout("RecurrenceWithEmptyEnding", actions::ActionRecurrenceViewModel{"W", "S", ""},
               concat({text("W"), text("S"), hex("01"), zero_count})),
    });
    // Binding the reference to a member of the returned temporary keeps the whole occurrence alive
    // until the test ends. This holds because action is a plain data member; through an accessor
    // returning a reference, summary would dangle after this statement.
    const auto& summary = occurrence().action;
    // Spells out the order of the summary's fields while leaving the nested target, kind,
    // ownership and owner to their own codecs. A mistake inside one of those would appear on both
    // sides here, so it has to be caught by a separate row, such as KindCommitmentAbc above.
    EXPECT_EQ(bytes_of(summary),
              concat({text("a"), text("o"), hex("00"), text("T"), text("2025-03-05"), text("d"),
                      bytes_of(user_target()), bytes_of(summary.kind), bytes_of(summary.ownership),
                      bytes_of(summary.owner), hex("00")}));
    // Neither alternative carries data, so equality has to compare which alternative is held and
    // not just the payload.
    EXPECT_NE((DeleteReason{DeleteReason::CompletedHistory{}}),
              (DeleteReason{DeleteReason::MissingAction{}}));
}

// Covers the values nested inside rows, then an entry summary that embeds an occurrence. Rows
// written as raw hex fix the absolute bytes; those built with concat rely on the helpers for index
// and text.
TEST(TaskRowsLayout, TargetsDatesStatesAndEntries) {
    // UserTarget's 17 bytes are a four-byte kind, one absent tag, an eight-byte zero length for
    // the empty name and a four-byte avatar index. NextDeferred reads as index 3, length 3 with
    // "abc", one absent tag, then length 1 with "x", 25 bytes in all. The empty NewAction has just
    // seven zero bytes after its index, too few for one string length, so a plain string added to
    // it would break this row.
    wire::testing::expect_layouts({
        layout("UserTarget", user_target(), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"),
        layout("ContactTarget",
               target::TargetViewModel{target::TargetKindViewModel::Contact,
                                       "c",
                                       "Ann",
                                       {avatar::AvatarStatusViewModel::None{}}},
               concat({index(1), hex("01"), text("c"), text("Ann"), index(0)})),
        layout("DueDateEmpty", tasks::TaskDueDateViewModel{},
               concat({zero_count, zero_count, zero_count})),
        layout("DateCompletedEmpty",
               tasks::TaskDateViewModel{tasks::TaskDateKindViewModel::Completed, "", "", ""},
               concat({index(2), zero_count, zero_count, zero_count})),
        layout("RouteOccurrenceEmpty",
               task_details::TaskDateEditRouteViewModel{
                   task_details::TaskDateEditRouteViewModel::Occurrence{""}},
               concat({index(1), zero_count})),
        layout(
            "StatusCompleted",
            entries::EntryStatusValue{entries::EntrySummaryStatusViewModel::Completed, "Completed"},
            "01 00 00 00 09 00 00 00 00 00 00 00 43 6F 6D 70 6C 65 74 65 64"),
        layout("StatusDraft",
               entries::EntryStatusValue{entries::EntrySummaryStatusViewModel::Draft, "Draft"},
               "00 00 00 00 05 00 00 00 00 00 00 00 44 72 61 66 74"),
        layout("StateSkipped",
               occurrences::OccurrenceStateValue{
                   documents::work::occurrence::ShownOccurrenceState::Skipped, "Skipped"},
               "01 00 00 00 07 00 00 00 00 00 00 00 53 6B 69 70 70 65 64"),
        layout("StateCompleted",
               occurrences::OccurrenceStateValue{
                   documents::work::occurrence::ShownOccurrenceState::Completed, "Completed"},
               "02 00 00 00 09 00 00 00 00 00 00 00 43 6F 6D 70 6C 65 74 65 64"),
        layout("NextMissing", NextAction{NextAction::Missing{}}, index(0)),
        layout("NextNotRequired", NextAction{NextAction::NotRequired{}}, index(6)),
        layout("NextDraftAbc", NextAction{NextAction::NewActionDraft{"abc", ""}},
               "01 00 00 00 03 00 00 00 00 00 00 00 61 62 63 00 00 00 00 00 00 00 00"),
        layout("NextDeferred", NextAction{NextAction::Deferred{"abc", std::nullopt, "x"}},
               "03 00 00 00 03 00 00 00 00 00 00 00 61 62 63 00 01 00 00 00 00 00 00 00 78"),
        layout("NextNewActionEmpty", NextAction{NextAction::NewAction{}},
               "02 00 00 00 00 00 00 00 00 00 00"),
        layout("NextAlreadyDefinedEmpty", NextAction{NextAction::AlreadyDefined{}},
               "04 00 00 00 00 00 00 00 00 00 00"),
        layout("SourceEmpty", tasks::ScheduleTaskSourceViewModel{},
               concat({zero_count, zero_count, zero_count})),
    });
    // Both encode seven zero bytes after their index, 2 against 4, so the index alone separates
    // them on the wire, and equality must separate them as well.
    EXPECT_NE((NextAction{NextAction::NewAction{}}), (NextAction{NextAction::AlreadyDefined{}}));
    // Four options in a row are absent, then comes the next action, one more absent option and the
    // occurrence. The next action has no absent form here: Missing is itself an alternative, at
    // index 0.
    entries::EntrySummaryViewModel entry{"e",
                                         {entries::EntrySummaryStatusViewModel::Draft, "D"},
                                         std::nullopt,
                                         std::nullopt,
                                         std::nullopt,
                                         std::nullopt,
                                         NextAction{NextAction::Missing{}},
                                         std::nullopt,
                                         occurrence()};
    // The nine zero bytes are four absent tags, the four-byte index of Missing and one more absent
    // tag. Nine matching zeros cannot show which option is which, so the sentiment check that
    // follows is needed to fix a position.
    EXPECT_EQ(bytes_of(entry), concat({text("e"), bytes_of(entry.status),
                                       hex("00 00 00 00 00 00 00 00 00"), bytes_of(occurrence())}));
    // Fills just the third of the four leading options. Its tag turns to 01 and is followed by
    // index 2 and the text "P", leaving six zeros: the fourth tag, the Missing index and the last
    // option.
    entry.sentiment = entries::SentimentValue{entries::Sentiment::Positive, "P"};
    EXPECT_EQ(bytes_of(entry),
              concat({text("e"), bytes_of(entry.status), hex("00 00 01"), index(2), text("P"),
                      hex("00 00 00 00 00 00"), bytes_of(occurrence())}));
}

// Builds up from single rows to the tagged row, a section, the filter and the whole list. Each
// level reuses the bytes of the one below, so a failure in the plain schedule row also shows up in
// the rows that contain it.
TEST(TaskRowsLayout, RowsSectionsAndList) {
    // edit and skip hold the very same command, label included, and differ only in the field that
    // holds it. The position of the 01 tag is therefore the one thing that tells their encodings
    // apart.
    auto edit = bare_journal_row("abc");
    edit.edit = plain_command("Edit", CommandAction::EditAction);
    auto skip = bare_journal_row("abc");
    skip.skip = plain_command("Edit", CommandAction::EditAction);
    // Positional again: the first std::nullopt sits between the date and the target, and the last
    // one is the source. They match the two hex("00") pieces in schedule_bytes.
    ScheduleTaskSummaryViewModel schedule{
        "s",
        "Schedule",
        icon::AppIcon::Schedule,
        color::AppColor::Schedule,
        "2025-03-05",
        due(),
        {tasks::TaskDateKindViewModel::Due, "2025-03-05", "Mar 5", "Today"},
        std::nullopt,
        user_target(),
        plain_command("Open", CommandAction::OpenTasks),
        std::nullopt};
    // Used on its own, after index(0) as a tagged row, and inside the Upcoming section, so the
    // schedule layout is written out once. The date is again index(0) plus the due() bytes.
    const Bytes schedule_bytes = concat(
        {text("s"), text("Schedule"), index(static_cast<std::uint32_t>(icon::AppIcon::Schedule)),
         index(static_cast<std::uint32_t>(color::AppColor::Schedule)), text("2025-03-05"),
         bytes_of(due()), index(0), bytes_of(due()), hex("00"), bytes_of(user_target()),
         plain_command_bytes("Open", CommandAction::OpenTasks), hex("00")});
    // A section with no rows still carries its two optional texts, so its encoding has a zero row
    // count followed by two present tags. The Upcoming section in the table shows the reverse: one
    // row and both texts absent.
    tasks::TaskSummarySectionViewModel empty_due{
        tasks::TaskSummarySectionKindViewModel::Due, "Due", {}, "All", "None"};
    // Six tags follow the open command: edit is the first and skip the fourth, as "01" and "00 00
    // 00 01" show. A section writes its row count as eight bytes, then each row with its own
    // index. ListWithoutSections comes to 54 zero bytes: 29 for a default filter, 17 for the two
    // numbers and absent option, 8 for the section count. A default filter thus has status index
    // 0, Open, whereas All is index 2.
    wire::testing::expect_layouts({
        layout("JournalEveryOptionAbsent", bare_journal_row("abc"),
               concat({bare_journal_row_head("abc"), hex("00 00 00 00 00 00"),
                       bytes_of(occurrence()), hex("00")})),
        layout("JournalEditAfterOpen", edit,
               concat({bare_journal_row_head("abc"), hex("01"),
                       plain_command_bytes("Edit", CommandAction::EditAction),
                       hex("00 00 00 00 00"), bytes_of(occurrence()), hex("00")})),
        layout("JournalSkipThirdAfterOpen", skip,
               concat({bare_journal_row_head("abc"), hex("00 00 00 01"),
                       plain_command_bytes("Edit", CommandAction::EditAction), hex("00 00"),
                       bytes_of(occurrence()), hex("00")})),
        layout("ScheduleWithoutSource", schedule, schedule_bytes),
        layout("ScheduleRow", TaskSummaryViewModel{TaskSummaryViewModel::Schedule{schedule}},
               concat({index(0), schedule_bytes})),
        layout("EmptyDueSection", empty_due,
               concat({index(0), text("Due"), zero_count, hex("01"), text("All"), hex("01"),
                       text("None")})),
        layout("UpcomingWithARow",
               tasks::TaskSummarySectionViewModel{tasks::TaskSummarySectionKindViewModel::Upcoming,
                                                  "U",
                                                  {{TaskSummaryViewModel::Schedule{schedule}}},
                                                  std::nullopt,
                                                  std::nullopt},
               concat({index(1), text("U"), u64(1), index(0), schedule_bytes, hex("00 00")})),
        layout("FilterAllWithoutOptions",
               filter::TaskSummaryFilterViewModel{
                   filter::TaskSummaryStatusFilterViewModel::All,
                   ::orvella::workspace_activity::screens::tasks::TaskKindFilter::All,
                   std::nullopt,
                   std::nullopt,
                   std::nullopt,
                   std::nullopt,
                   {0, 0, std::nullopt}},
               concat({index(2), index(0), hex("00 00 00 00"), u64(0), u64(0), hex("00")})),
        layout("FilterTheirs",
               filter::TaskSummaryFilterViewModel{
                   filter::TaskSummaryStatusFilterViewModel::Open,
                   ::orvella::workspace_activity::screens::tasks::TaskKindFilter::Journal,
                   actions::Owner::Theirs,
                   std::nullopt,
                   std::nullopt,
                   "x",
                   {0, 0, 50}},
               concat({index(0), index(2), hex("01"), index(1), hex("00 00 01"), text("x"), u64(0),
                       u64(0), hex("01"), u64(50)})),
        layout("ListWithoutSections", tasks::TaskSummariesViewModel{{}, {0, 0, std::nullopt}, {}},
               concat({index(0), index(0), hex("00 00 00 00"), u64(0), u64(0), hex("00"), u64(0),
                       u64(0), hex("00"), zero_count})),
    });
    // Equality must compare the commands field by field; the two rows contain the same values in
    // different places.
    EXPECT_NE(edit, skip);
    // A source that is present with three empty strings is not the same as no source. The copy
    // leaves schedule untouched for the comparison.
    ScheduleTaskSummaryViewModel sourced = schedule;
    sourced.source = tasks::ScheduleTaskSourceViewModel{};
    EXPECT_NE(sourced, schedule);
}

// Checks that decoding fails on bytes no valid value produces, instead of mapping them to some
// alternative.
TEST(TaskRowsLayout, RefusedBytes) {
    // The tables above use indices 0 to 2 for delete reasons, 0 to 4 for end reasons and 0 to 6
    // for next actions, so 3, 5 and 7 are the first ones past the end. Adding an alternative makes
    // such an index valid, and its row here must then move up. Kind2 appends a well-formed text,
    // leaving the index as the fault. EndingTagTwo has two good texts and then an option tag of
    // 02, where 00 and 01 are the tags in use.
    wire::testing::expect_refusals({
        refused_index<DeleteReason>("Delete3", index(3), "ActionDeleteUnavailableReasonViewModel",
                                    3, 3),
        refused_index<EndReason>("End5", index(5), "ActionEndUnavailableReasonViewModel", 5, 5),
        refused_index<actions::ActionKindValue>("Kind2", concat({index(2), text("abc")}),
                                                "ActionKind", 2, 2),
        refused_index<entries::EntrySummaryStatusViewModel>("Status2", index(2),
                                                            "EntrySummaryStatusViewModel", 2, 2),
        refused_index<NextAction>("Next7", index(7), "EntryNextActionViewModel", 7, 7),
        refused_index<target::TargetKindViewModel>("TargetKind2", index(2), "TargetKindViewModel",
                                                   2, 2),
        refused_index<tasks::TaskDateKindViewModel>("DateKind3", index(3), "TaskDateKindViewModel",
                                                    3, 3),
        refused_index<task_details::TaskDateEditRouteViewModel>("Route2", index(2),
                                                                "TaskDateEditRouteViewModel", 2, 2),
        refused_index<TaskSummaryViewModel>("Row2", index(2), "TaskSummaryViewModel", 2, 2),
        refused_index<filter::TaskSummaryStatusFilterViewModel>(
            "StatusFilter3", index(3), "TaskSummaryStatusFilterViewModel", 3, 3),
        refused_option_tag<actions::ActionRecurrenceViewModel>(
            "EndingTagTwo", concat({text("W"), text("S"), hex("02")}), 2),
    });
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::task_summaries
