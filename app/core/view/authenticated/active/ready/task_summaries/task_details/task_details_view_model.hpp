// The details pane of the selected task: its row again, a header, and for a schedule task the
// form of the next action to plan, for a journal task its date commands and its journal entry,
// being written or read once completed. A details choice holds its case behind a pointer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/target.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/task_details/task_date_command.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks/task_summary.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_form.hpp"
#include "app/core/view/color.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/form/form.hpp"
#include "app/core/view/icon.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::task_details {

using components::command::Command;

// Present in a header only for a task that has a recurrence to show; the icon has a default, so a
// builder need set only the label.
struct TaskHeaderRecurrenceViewModel {
    icon::AppIcon icon = icon::AppIcon::Repeating;
    std::string label;
    friend bool operator==(const TaskHeaderRecurrenceViewModel&,
                           const TaskHeaderRecurrenceViewModel&) = default;
};

// What the pane shows above the body, the same type for both kinds of task. The defaulted
// comparison covers all members, here and in the other structs, so a field added later takes part
// in telling whether two renders differ without further code.
struct TaskHeaderViewModel {
    target::TargetViewModel target;
    // Absent for the user and for a contact the workspace no longer holds.
    std::optional<contact_group::ContactGroupViewModel> group;
    std::optional<Command> open_target;
    // Icon and colour default to the same case, Event, and should be changed as a pair: the
    // journal rows likewise set Commitment for both or Event for both.
    icon::AppIcon icon = icon::AppIcon::Event;
    color::AppColor color = color::AppColor::Event;
    std::string icon_label;
    std::string title;
    std::optional<std::string> ownership_label;
    std::optional<TaskHeaderRecurrenceViewModel> recurrence;
    std::string due_label;
    tasks::TaskDueDateViewModel due_date;
    std::optional<std::string> completed;
    std::string completed_label;
    friend bool operator==(const TaskHeaderViewModel&, const TaskHeaderViewModel&) = default;
};

// The row is held by value next to the header, so the details stand by themselves and do not point
// into the list sections they were found in.
struct ScheduleTaskDetailsViewModel {
    tasks::ScheduleTaskSummaryViewModel task;
    TaskHeaderViewModel header;
    // Present exactly when `form` is.
    std::optional<std::string> instruction;
    // The last four are present only while the task is open.
    std::optional<TaskDateCommandViewModel> defer_task;
    std::optional<workspace_activity::active::ActionFormViewModel> form;
    std::optional<Command> create;
    friend bool operator==(const ScheduleTaskDetailsViewModel&,
                           const ScheduleTaskDetailsViewModel&) = default;
};

// The editable side of a journal entry, as journal_entry_form_view_model makes it. Since
// `attachment` is compared with the rest, two forms with an equal schema still differ when their
// live form numbers do, or when only one of them is attached.
struct JournalEntryFormViewModel {
    std::string entry_id;
    // The live journal form's number, absent while none is attached.
    std::optional<std::uint64_t> attachment;
    components::form::FormViewModel schema;
    friend bool operator==(const JournalEntryFormViewModel&,
                           const JournalEntryFormViewModel&) = default;
};

// The one command that ends the editing, as a choice and not as two optionals, so that there can
// be neither none nor both. The cases have the same shape and differ only in type, which is what
// tells a reader Complete from Done.
struct JournalEntryEditingTransitionViewModel {
    struct Complete {
        Command command;
        friend bool operator==(const Complete&, const Complete&) = default;
    };
    struct Done {
        Command command;
        friend bool operator==(const Done&, const Done&) = default;
    };
    Variant<Complete, Done> value;
    friend bool operator==(const JournalEntryEditingTransitionViewModel&,
                           const JournalEntryEditingTransitionViewModel&) = default;
};

// Form and transition travel together: an entry being edited has a way to leave the editing in
// each value of this type.
struct JournalEntryEditingViewModel {
    JournalEntryFormViewModel form;
    JournalEntryEditingTransitionViewModel transition;
    friend bool operator==(const JournalEntryEditingViewModel&,
                           const JournalEntryEditingViewModel&) = default;
};

// The read-only side of an entry. Labels come with their texts, already worded for display. The
// texts are plain strings, so a missing one can only be shown as some string, whereas the
// sentiment's icon and colour can be absent. The edit command is not optional: an entry shown here
// can be opened for writing again.
struct CompletedJournalEntryViewModel {
    std::string observations_label;
    std::string observations;
    std::string sentiment_label;
    std::string sentiment;
    std::optional<icon::AppIcon> sentiment_icon;
    std::optional<color::AppColor> sentiment_color;
    std::string comments_label;
    std::string comments;
    Command edit;
    friend bool operator==(const CompletedJournalEntryViewModel&,
                           const CompletedJournalEntryViewModel&) = default;
};

// Either the form or the read-only texts, never both, so a consumer has no flag to check against
// the fields. Moving an entry from one to the other replaces the whole case.
struct JournalEntryDetailsViewModel {
    struct Editing {
        wire::Boxed<JournalEntryEditingViewModel> editing;
        friend bool operator==(const Editing&, const Editing&) = default;
    };
    struct Viewing {
        wire::Boxed<CompletedJournalEntryViewModel> entry;
        friend bool operator==(const Viewing&, const Viewing&) = default;
    };
    Variant<Editing, Viewing> value;
    friend bool operator==(const JournalEntryDetailsViewModel&,
                           const JournalEntryDetailsViewModel&) = default;
};

// Differs from the schedule details in having a second date command and an entry in place of the
// form and its create command. The row inside has its own `defer_task` and `reschedule`, filled
// when the list row is built; the two here are separate fields of the pane, so setting one pair
// leaves the other as it was.
struct JournalTaskDetailsViewModel {
    tasks::JournalTaskSummaryViewModel task;
    TaskHeaderViewModel header;
    std::optional<std::string> instruction;
    std::optional<TaskDateCommandViewModel> defer_task;
    std::optional<TaskDateCommandViewModel> reschedule;
    // Optional apart from the choice inside it: absent means no entry to show, which is different
    // from an entry with empty texts.
    std::optional<JournalEntryDetailsViewModel> entry_details;
    friend bool operator==(const JournalTaskDetailsViewModel&,
                           const JournalTaskDetailsViewModel&) = default;
};

// The pane of one task, of one kind or the other. No id is stored beside the choice: task_id()
// goes to the row in the case held, so the id cannot disagree with the row. It returns a
// reference, to be used only while this value lives and is not reassigned.
struct TaskDetailsViewModel {
    struct Schedule {
        wire::Boxed<ScheduleTaskDetailsViewModel> details;
        friend bool operator==(const Schedule&, const Schedule&) = default;
    };
    struct Journal {
        wire::Boxed<JournalTaskDetailsViewModel> details;
        friend bool operator==(const Journal&, const Journal&) = default;
    };
    Variant<Schedule, Journal> value;
    friend bool operator==(const TaskDetailsViewModel&, const TaskDetailsViewModel&) = default;

    // The row inside the details.
    const std::string& task_id() const;
};

}  // namespace orvella::view::authenticated::active::ready::task_summaries::task_details

// These stand outside the namespace and so spell each type in full. For each choice the number is
// its count of cases and the names follow the order of the Variant's alternatives: here 2, with
// complete for Complete and done for Done. Adding or reordering a case means changing both places.
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::task_summaries::task_details::
                         JournalEntryEditingTransitionViewModel,
                     "JournalEntryEditingTransitionViewModel", 2, complete, done);
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::task_summaries::task_details::
                         JournalEntryDetailsViewModel,
                     "JournalEntryDetailsViewModel", 2, editing, viewing);
ORVELLA_WIRE_VARIANT(
    orvella::view::authenticated::active::ready::task_summaries::task_details::TaskDetailsViewModel,
    "TaskDetailsViewModel", 2, schedule, journal);
// One for each type held in a wire::Boxed above, four in all; a new boxed type needs its own.
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::task_summaries::
                               task_details::JournalEntryEditingViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::task_summaries::
                               task_details::CompletedJournalEntryViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::task_summaries::
                               task_details::ScheduleTaskDetailsViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::task_summaries::
                               task_details::JournalTaskDetailsViewModel);
// One for each view model struct of this header, the choices included, though those also have
// their variant line above. The case structs nested in the choices are not listed.
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::task_details::
                         TaskHeaderRecurrenceViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::task_details::TaskHeaderViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::task_details::
                         ScheduleTaskDetailsViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::task_details::
                         JournalEntryFormViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::task_details::
                         JournalEntryEditingTransitionViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::task_details::
                         JournalEntryEditingViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::task_details::
                         CompletedJournalEntryViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::task_details::
                         JournalEntryDetailsViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::task_details::
                         JournalTaskDetailsViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::task_details::
                         TaskDetailsViewModel);
