// Byte layouts of the tasks screen's root, its section controls, the task details and the action
// details, which the core writes and the shell reads.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"
#include "app/core/view/authenticated/active/ready/tests/tasks_bytes.hpp"
#include "app/core/view/components/tests/component_bytes.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries {
namespace {

using action_details::ActionDetailsViewModel;
using action_details::ActionEditFailureViewModel;
using Reason = action_details::ActionEditFailureReasonViewModel;
using components::command::CommandAction;
using components::testing::plain_command;
using components::testing::plain_command_bytes;
using components::testing::time_changed;
using components::testing::time_changed_bytes;
using screen::TaskDetailsSectionViewModel;
using screen::TasksSectionScopeViewModel;
using screen::TasksSelectionViewModel;
using screen::TasksSortDirectionViewModel;
using screen::TasksViewModel;
using task_details::JournalEntryDetailsViewModel;
using task_details::JournalEntryFormViewModel;
using task_details::TaskDetailsViewModel;
using testing::bytes_of;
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

// Sets just the fields whose bytes `schedule_header_bytes` spells out. The rest keep their
// defaults and show up there as zero bytes or as a default date, so the two functions have to
// change together.
task_details::TaskHeaderViewModel schedule_header() {
    task_details::TaskHeaderViewModel header;
    header.target = user_target();
    header.icon = icon::AppIcon::Schedule;
    header.color = color::AppColor::Schedule;
    header.icon_label = "S";
    header.title = "T";
    header.due_label = "Due";
    header.completed_label = "Completed";
    return header;
}

// The parts stand in the order the header is written. Icon and color are taken from their enums,
// so a new enumerator ahead of them does not break this, and the due date is encoded from a
// default value, which leaves its inner layout unpinned here.
Bytes schedule_header_bytes() {
    return concat({bytes_of(user_target()), hex("00 00"),
                   index(static_cast<std::uint32_t>(icon::AppIcon::Schedule)),
                   index(static_cast<std::uint32_t>(color::AppColor::Schedule)), text("S"),
                   text("T"), hex("00 00"), text("Due"), bytes_of(tasks::TaskDueDateViewModel{}),
                   hex("00"), text("Completed")});
}

// Beyond the open command, the completion day and the header nothing is set, which accounts for
// the four zero bytes closing the "CompletedScheduleDetails" row.
task_details::ScheduleTaskDetailsViewModel completed_schedule() {
    task_details::ScheduleTaskDetailsViewModel details;
    details.task.open = plain_command("Open", CommandAction::OpenTasks);
    details.task.completed = "2025-03-05";
    details.header = schedule_header();
    return details;
}

TEST(TasksScreenLayout, SelectionScopeSortAndRoot) {
    const TasksViewModel placeholder = TasksViewModel::empty(localization::Locale{});
    // Serves as its own expected value in the "Placeholder" row. What ties it to bytes put
    // together by hand are the two checks after the table, one on its start and one on its end.
    const Bytes placeholder_bytes = bytes_of(placeholder);
    // An index takes four bytes and a text an eight-byte length before its characters, both with
    // the low byte first. So Occurrence "abc" is 01 00 00 00 for case 1, then 03 and seven zeros,
    // then 61 62 63. Nested variants write their indexes outermost first: an item scope on a task
    // is 3, then 0, then the text.
    wire::testing::expect_layouts({
        layout("Ascending", TasksSortDirectionViewModel::Ascending, index(0)),
        layout("Descending", TasksSortDirectionViewModel::Descending, index(1)),
        layout("SelectOccurrenceAbc",
               TasksSelectionViewModel{TasksSelectionViewModel::Occurrence{"abc"}},
               "01 00 00 00 03 00 00 00 00 00 00 00 61 62 63"),
        layout("ScopeEveryone", TasksSectionScopeViewModel{TasksSectionScopeViewModel::Everyone{}},
               index(0)),
        layout("ScopeItemTaskAbc",
               TasksSectionScopeViewModel{
                   TasksSectionScopeViewModel::Item{{TasksSelectionViewModel::Task{"abc"}}}},
               concat({index(3), index(0), text("abc")})),
        layout("SortControl",
               screen::TasksSortControlViewModel{TasksSortDirectionViewModel::Descending,
                                                 plain_command("Old", CommandAction::SortTasks)},
               concat({index(1), plain_command_bytes("Old", CommandAction::SortTasks)})),
        layout("Placeholder", placeholder, placeholder_bytes),
    });
    // Both hold the same text, so the kind of selection alone must make them unequal.
    EXPECT_NE((TasksSelectionViewModel{TasksSelectionViewModel::Task{"a"}}),
              (TasksSelectionViewModel{TasksSelectionViewModel::Entry{"a"}}));
    // Title, no menu title, label, an empty context, then scope everyone.
    EXPECT_EQ(Bytes(placeholder_bytes.begin(), placeholder_bytes.begin() + 8 + 1 +
                                                   static_cast<long>(placeholder.title.size())),
              concat({text(placeholder.title), hex("00")}));
    // ... the details, no action details and the empty message.
    const Bytes tail = concat({hex("00 00"), bytes_of(placeholder.task_details), hex("00"),
                               text(placeholder.empty_message)});
    // Compared backwards from the last byte, so the length of the part in between need not be
    // known. The placeholder must be at least as long as `tail`, because this form of `std::equal`
    // is given no end for its second range.
    EXPECT_TRUE(std::equal(tail.rbegin(), tail.rend(), placeholder_bytes.rbegin()));
}

TEST(TasksScreenLayout, FilterChoices) {
    using screen::TasksKindFilterChoiceViewModel;
    using screen::TasksScopeFilterChoiceViewModel;
    using screen::TasksSentimentFilterChoiceViewModel;
    using screen::TasksStatusFilterChoiceViewModel;
    // In the scope rows the two bytes after the label are the selected flag and the tag of the
    // optional event: 01 01 for a selected choice with one, 00 00 for an unselected choice
    // without. A sentiment choice always carries its event, so its flag is followed by the event
    // at once.
    wire::testing::expect_layouts({
        layout("StatusAll",
               TasksStatusFilterChoiceViewModel{
                   "All", true, filter::TaskSummaryStatusFilterViewModel::All, time_changed()},
               concat({text("All"), hex("01"), index(2), time_changed_bytes()})),
        layout(
            "KindJournal",
            TasksKindFilterChoiceViewModel{
                "J", false, ::orvella::workspace_activity::screens::tasks::TaskKindFilter::Journal,
                time_changed()},
            concat({text("J"), hex("00"), index(2), time_changed_bytes()})),
        layout("ScopeWithEvent",
               TasksScopeFilterChoiceViewModel{"user", "Me", true, time_changed()},
               concat({text("user"), text("Me"), hex("01 01"), time_changed_bytes()})),
        layout("ScopeDisabled",
               TasksScopeFilterChoiceViewModel{"everyone", "E", false, std::nullopt},
               concat({text("everyone"), text("E"), hex("00 00")})),
        layout("SentimentHasNoTag",
               TasksSentimentFilterChoiceViewModel{"all", "All", false, time_changed()},
               concat({text("all"), text("All"), hex("00"), time_changed_bytes()})),
    });
    screen::TasksDateFilterViewModel dates;
    const Bytes date_bytes = bytes_of(dates);
    // Pins just the closing byte of a default date filter, which is zero while its last field is
    // unset.
    EXPECT_EQ(date_bytes.back(), 0);
    screen::TasksFilterControlViewModel control;
    control.dates = dates;
    // Fields are written back to back, so the encoded size of the search field is also the offset
    // of the byte that follows it, whatever that size is.
    const Bytes search = bytes_of(control.search);
    const Bytes control_bytes = bytes_of(control);
    // The absent clear-search command is one byte between the search field and the dates.
    EXPECT_EQ(
        Bytes(control_bytes.begin(), control_bytes.begin() + static_cast<long>(search.size()) + 1),
        concat({search, hex("00")}));
    // Copied before the groups are set. It then receives the same two groups the other way round,
    // so their order is the one difference between the controls.
    auto reordered = control;
    control.groups = {{"group-align", "A", false, std::nullopt},
                      {"group-guide", "G", false, std::nullopt}};
    reordered.groups = {control.groups[1], control.groups[0]};
    EXPECT_NE(control, reordered);
}

TEST(TasksScreenLayout, TaskDetails) {
    const auto details = completed_schedule();
    const Bytes details_bytes = bytes_of(details);
    // Without an attachment the form takes 20 bytes: 8 for the length, 3 for "abc", one zero tag
    // and 8 zeros for the empty schema. With attachment 5 the tag is 01 and an eight-byte number
    // follows it, which makes 28.
    JournalEntryFormViewModel form{"abc", std::nullopt, {}};
    auto attached = form;
    attached.attachment = 5;
    wire::testing::expect_layouts({
        layout("UnavailableEmpty",
               TaskDetailsSectionViewModel{TaskDetailsSectionViewModel::Unavailable{""}},
               concat({index(0), zero_count})),
        layout("CurrentSchedule",
               TaskDetailsSectionViewModel{
                   TaskDetailsSectionViewModel::Current{{TaskDetailsViewModel::Schedule{details}}}},
               concat({index(1), index(0), details_bytes})),
        layout("ScheduleHeader", schedule_header(), schedule_header_bytes()),
        layout("CompletedScheduleDetails", details,
               concat({bytes_of(details.task), schedule_header_bytes(), hex("00 00 00 00")})),
        layout("FormWithoutAttachment", form,
               "03 00 00 00 00 00 00 00 61 62 63 00 00 00 00 00 00 00 00 00"),
        layout(
            "FormWithAttachment5", attached,
            "03 00 00 00 00 00 00 00 61 62 63 01 05 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"),
        layout("EditingEntry",
               JournalEntryDetailsViewModel{
                   JournalEntryDetailsViewModel::Editing{task_details::JournalEntryEditingViewModel{
                       form,
                       {task_details::JournalEntryEditingTransitionViewModel::Done{
                           plain_command("Done", CommandAction::DoneEditingEntry)}}}}},
               concat({index(0), bytes_of(form), index(1),
                       plain_command_bytes("Done", CommandAction::DoneEditingEntry)})),
        layout("DeferCommand",
               task_details::TaskDateCommandViewModel{
                   "Defer",
                   icon::AppIcon::Reschedule,
                   {task_details::TaskDateEditRouteViewModel::Task{"t"}},
                   {}},
               concat({text("Defer"), index(static_cast<std::uint32_t>(icon::AppIcon::Reschedule)),
                       index(0), text("t"), bytes_of(components::date::DatePickerViewModel{})})),
    });
    // The two absent options sit in the middle of the value and take one zero byte each, so the
    // texts after them follow directly.
    task_details::CompletedJournalEntryViewModel read{
        "O", "o",          "S",
        "s", std::nullopt, std::nullopt,
        "C", "c",          plain_command("Edit", CommandAction::EditEntry)};
    EXPECT_EQ(bytes_of(read),
              concat({text("O"), text("o"), text("S"), text("s"), hex("00 00"), text("C"),
                      text("c"), plain_command_bytes("Edit", CommandAction::EditEntry)}));
    // Viewing is case 1 and Editing case 0. The index goes in front of the entry, whose own bytes
    // stay as they were.
    EXPECT_EQ(bytes_of(JournalEntryDetailsViewModel{JournalEntryDetailsViewModel::Viewing{read}}),
              concat({index(1), bytes_of(read)}));
    EXPECT_NE(attached, (JournalEntryFormViewModel{"abc", 0, {}}));
    auto instructed = details;
    // An instruction that is present but empty differs from an absent one, in equality as on the
    // wire.
    instructed.instruction = "";
    EXPECT_NE(instructed, details);
}

TEST(TasksScreenLayout, ActionDetails) {
    // Names the required texts and the target and leaves the rest at its defaults, so every option
    // of the details is absent.
    ActionDetailsViewModel bare;
    bare.id = "o";
    bare.action_id = "a";
    bare.title = "T";
    bare.target = user_target();
    // The stretch between the title and the trailing options, shared by both rows below. The date,
    // kind, ownership and owner are encoded from the value itself, so this test fixes their place
    // and not their inner bytes.
    const Bytes middle =
        concat({bytes_of(bare.date), index(0), hex("00 00"), bytes_of(user_target()),
                bytes_of(bare.kind), bytes_of(bare.ownership), bytes_of(bare.owner)});
    auto empty_task = bare;
    // An absent task id is the single byte 00. An empty one is 01 and an eight-byte zero length,
    // so it takes nine bytes and reads back as present.
    empty_task.task_id = "";
    // The unsupported owner spells out its payload: reason 0, then Commitment as 1, then Theirs as
    // 1, four bytes each, then eight zeros for the empty text. Missing repeats is reason 1 and has
    // no payload, so its text follows the index at once.
    wire::testing::expect_layouts({
        layout("MissingRepeatsAbc", ActionEditFailureViewModel{{Reason::MissingRepeats{}}, "abc"},
               "01 00 00 00 03 00 00 00 00 00 00 00 61 62 63"),
        layout("UnsupportedCommitmentTheirs",
               ActionEditFailureViewModel{{Reason::UnsupportedOwner{actions::ActionKind::Commitment,
                                                                    actions::Owner::Theirs}},
                                          ""},
               "00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00"),
        layout("EveryOptionAbsent", bare,
               concat({text("o"), hex("00"), text("a"), text("T"), middle, hex("00 00 00 00 00")})),
        layout("EmptyTaskId", empty_task,
               concat({text("o"), hex("01"), zero_count, text("a"), text("T"), middle,
                       hex("00 00 00 00 00")})),
    });
    // The kind is the same on both sides, so the owner inside the reason has to take part in the
    // comparison.
    EXPECT_NE(
        (Reason{Reason::UnsupportedOwner{actions::ActionKind::Commitment, actions::Owner::Theirs}}),
        (Reason{Reason::UnsupportedOwner{actions::ActionKind::Commitment, actions::Owner::Mine}}));
    EXPECT_EQ((Reason{Reason::MissingAction{}}), (Reason{Reason::MissingAction{}}));
    auto failed = bare;
    failed.edit_failure = ActionEditFailureViewModel{{Reason::MissingAction{}}, ""};
    // Setting the failure changes nothing else, so the details must count it when compared, even
    // with an empty text.
    EXPECT_NE(failed, bare);
}

TEST(TasksScreenLayout, RefusedBytes) {
    // The last two arguments of an index row are the index read and the number of cases. Most rows
    // use the first index past the end, such as 4 of 4, and "Transition7" one further out. In the
    // last two rows the bytes are valid up to the 02, so it is the flag or the option tag that
    // gets refused.
    wire::testing::expect_refusals({
        refused_index<TasksSectionScopeViewModel>("Scope4", index(4), "TasksSectionScopeViewModel",
                                                  4, 4),
        refused_index<TasksSelectionViewModel>("Selection4", index(4), "TasksSelectionViewModel", 4,
                                               4),
        refused_index<TasksSortDirectionViewModel>("Direction2", index(2),
                                                   "TasksSortDirectionViewModel", 2, 2),
        refused_index<TaskDetailsViewModel>("Details2", index(2), "TaskDetailsViewModel", 2, 2),
        refused_index<TaskDetailsSectionViewModel>("Section2", index(2),
                                                   "TaskDetailsSectionViewModel", 2, 2),
        refused_index<JournalEntryDetailsViewModel>("Entry2", index(2),
                                                    "JournalEntryDetailsViewModel", 2, 2),
        refused_index<task_details::JournalEntryEditingTransitionViewModel>(
            "Transition7", index(7), "JournalEntryEditingTransitionViewModel", 7, 2),
        refused_index<Reason>("Reason8", index(8), "ActionEditFailureReasonViewModel", 8, 8),
        refused_boolean<screen::TasksScopeFilterChoiceViewModel>(
            "SelectedTwo", concat({text("user"), text("Me"), hex("02")}), 2),
        refused_option_tag<JournalEntryFormViewModel>("AttachmentTagTwo",
                                                      concat({text("abc"), hex("02")}), 2),
    });
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::task_summaries
