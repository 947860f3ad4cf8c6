// The events of the tasks screen: the list's own events, the date pickers and forms opened for
// the selected item, the attached journal form's texts, sentiment and next step, completing and
// skipping, and the answer to each journal text the commit pipeline stored.
#pragma once

#include <optional>
#include <string>

#include "app/core/documents/work/reaction.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/forms/date/date_picker.hpp"
#include "app/core/workspace_activity/screens/live_journal_form/live_journal_form.hpp"
#include "app/core/workspace_activity/screens/tasks/journal_commits.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_section.hpp"
#include "app/core/workspace_activity/workflows/action/action_form.hpp"
#include "app/core/workspace_activity/workflows/next_action_form.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_activity::screens::tasks {

using live_journal_form::AttachedLiveTextEvent;

struct ScheduleTaskEvent {
    struct Form {
        workflows::action::ActionFormEvent event;
    };
    struct Create {};
    Variant<Form, Create> value;
};

// "form …", "create".
std::string to_string(const ScheduleTaskEvent& event);

// Choosing the next step of the attached entry: the same four events as the next-action form.
using EntryNextActionEvent = workflows::next_action_form::NextActionFormEvent;

struct TasksActionDetailsScreenEvent {
    struct EditDate {
        forms::forms::date::date_picker::DatePickerEvent event;
    };
    Variant<EditDate> value;
};

struct TasksScreenEvent {
    struct TasksSection {
        TasksSectionEvent event;
    };
    struct EditTaskDate {
        domain_identifiers::TaskIdValue task_id;
        forms::forms::date::date_picker::DatePickerEvent event;
    };
    struct EditScheduleTask {
        domain_identifiers::TaskIdValue task_id;
        ScheduleTaskEvent event;
    };
    struct EditOccurrenceDate {
        domain_identifiers::OccurrenceIdValue occurrence_id;
        forms::forms::date::date_picker::DatePickerEvent event;
    };
    struct Observations {
        AttachedLiveTextEvent event;
    };
    struct Comments {
        AttachedLiveTextEvent event;
    };
    struct EditEntrySentiment {
        domain_identifiers::EntryIdValue entry_id;
        std::optional<documents::work::reaction::Sentiment> value;
    };
    struct EditEntryNextAction {
        domain_identifiers::EntryIdValue entry_id;
        EntryNextActionEvent event;
    };
    struct CompleteStoredEntry {
        domain_identifiers::EntryIdValue entry_id;
    };
    struct SkipOccurrence {
        domain_identifiers::OccurrenceIdValue occurrence_id;
    };
    struct ActionDetails {
        TasksActionDetailsScreenEvent event;
    };
    // Made by the commit pipeline inside the core; the shell never sends it.
    struct EntryTextCommitted {
        EntryTextCommitResult result;
    };
    Variant<TasksSection, EditTaskDate, EditScheduleTask, EditOccurrenceDate, Observations,
            Comments, EditEntrySentiment, EditEntryNextAction, CompleteStoredEntry, SkipOccurrence,
            ActionDetails, EntryTextCommitted>
        value;
};

// For warnings about ignored events: "tasks section filter everyone", "edit task date <id>
// select tomorrow", "entry text commit result", … Typed texts never appear.
std::string to_string(const TasksScreenEvent& event);

}  // namespace orvella::workspace_activity::screens::tasks
