// The events of the tasks screen: the list's own events, the date pickers and forms opened for
// the selected item, the attached journal form's texts, sentiment and next step, completing and
// skipping, and the answer to each journal text the commit pipeline stored.
#pragma once

#include <string>

#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/domain_identifiers/id_value_wire.hpp"
#include "app/core/workspace_activity/screens/live_journal_form/attached_live_text_event.hpp"
#include "app/core/workspace_activity/screens/tasks/screen/tasks_edit_events.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_section_event.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::screens::tasks {

struct EntryTextCommitResult;

using live_journal_form::AttachedLiveTextEvent;

// "form …", "create".
std::string to_string(const ScheduleTaskEvent& event);

struct TasksScreenEvent {
    struct TasksSection {
        TasksSectionEvent event;
        friend bool operator==(const TasksSection&, const TasksSection&) = default;
    };
    using EditTaskDate = TaskDateEdit;
    using EditScheduleTask = ScheduleTaskEdit;
    using EditOccurrenceDate = OccurrenceDateEdit;
    struct Observations {
        AttachedLiveTextEvent event;
        friend bool operator==(const Observations&, const Observations&) = default;
    };
    struct Comments {
        AttachedLiveTextEvent event;
        friend bool operator==(const Comments&, const Comments&) = default;
    };
    using EditEntrySentiment = EntrySentimentEdit;
    using EditEntryNextAction = EntryNextActionEdit;
    using CompleteStoredEntry = EntryCompleteRequest;
    struct SkipOccurrence {
        domain_identifiers::OccurrenceIdValue occurrence_id;
        friend bool operator==(const SkipOccurrence&, const SkipOccurrence&) = default;
    };
    struct ActionDetails {
        TasksActionDetailsScreenEvent event;
        friend bool operator==(const ActionDetails&, const ActionDetails&) = default;
    };
    // Made by the commit pipeline inside the core; the shell never sends it. Boxed, so holding
    // the event does not need the commit pipeline's types.
    struct EntryTextCommitted {
        wire::Boxed<EntryTextCommitResult> result;
        friend bool operator==(const EntryTextCommitted&, const EntryTextCommitted&) = default;
    };
    Variant<TasksSection, EditTaskDate, EditScheduleTask, EditOccurrenceDate, Observations,
            Comments, EditEntrySentiment, EditEntryNextAction, CompleteStoredEntry, SkipOccurrence,
            ActionDetails, EntryTextCommitted>
        value;
    friend bool operator==(const TasksScreenEvent&, const TasksScreenEvent&) = default;
};

// For warnings about ignored events: "tasks section filter everyone", "edit task date <id>
// select tomorrow", "entry text commit result", … Typed texts never appear.
std::string to_string(const TasksScreenEvent& event);

}  // namespace orvella::workspace_activity::screens::tasks

ORVELLA_WIRE_BOXED_DECLARE(orvella::workspace_activity::screens::tasks::EntryTextCommitResult);
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::screens::tasks::TasksScreenEvent,
                     "TasksScreenEvent", 11, tasksSection, editTaskDate, editScheduleTask,
                     editOccurrenceDate, observations, comments, editEntrySentiment,
                     editEntryNextAction, completeStoredEntry, skipOccurrence, actionDetails,
                     EntryTextCommitResult);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::screens::tasks::TasksScreenEvent);
