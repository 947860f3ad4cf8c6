// The edits the tasks screen makes to the item it shows: a task's deferral date, an occurrence's
// date, the next action planned from a schedule task, a journal entry's sentiment and next step,
// the completion of a stored entry, and the date shown in an action's details. Each names its
// target by identifier and carries the input for it.
#pragma once

#include <optional>
#include <utility>

#include "app/core/documents/work/reaction.hpp"
#include "app/core/documents/work/work_wire.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/domain_identifiers/id_value_wire.hpp"
#include "app/core/forms/date/date_picker.hpp"
#include "app/core/forms/date/date_picker_wire.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "app/core/workspace_activity/workflows/action/action_form_event.hpp"
#include "app/core/workspace_activity/workflows/next_action_form_event.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::screens::tasks {

struct TaskDateEdit {
    domain_identifiers::TaskIdValue task_id;
    forms::forms::date::date_picker::DatePickerEvent event;
    friend bool operator==(const TaskDateEdit&, const TaskDateEdit&) = default;
};

struct OccurrenceDateEdit {
    domain_identifiers::OccurrenceIdValue occurrence_id;
    forms::forms::date::date_picker::DatePickerEvent event;
    friend bool operator==(const OccurrenceDateEdit&, const OccurrenceDateEdit&) = default;
};

struct ScheduleTaskEvent {
    struct Form {
        workflows::action::ActionFormEvent event;
        friend bool operator==(const Form&, const Form&) = default;
    };
    struct Create {
        friend bool operator==(const Create&, const Create&) = default;
    };
    Variant<Form, Create> value;
    friend bool operator==(const ScheduleTaskEvent&, const ScheduleTaskEvent&) = default;
};

struct ScheduleTaskEdit {
    domain_identifiers::TaskIdValue task_id;
    ScheduleTaskEvent event;
    friend bool operator==(const ScheduleTaskEdit&, const ScheduleTaskEdit&) = default;
};

struct EntrySentimentEdit {
    domain_identifiers::EntryIdValue entry_id;
    // Absent removes the sentiment.
    std::optional<documents::work::reaction::Sentiment> value;
    friend bool operator==(const EntrySentimentEdit&, const EntrySentimentEdit&) = default;
};

// Choosing the next step of a journal entry: the next-action form's four edits, under the name
// the tasks screen sends them by.
struct EntryNextActionEvent {
    using Form = workflows::next_action_form::NextActionFormEvent;
    using ChooseEvent = Form::ChooseEvent;
    using ChooseDefer = Form::ChooseDefer;
    using EditEventName = Form::EditEventName;
    using EditDate = Form::EditDate;
    Variant<ChooseEvent, ChooseDefer, EditEventName, EditDate> value;

    Form form_event() && { return Form{std::move(value)}; }

    friend bool operator==(const EntryNextActionEvent&, const EntryNextActionEvent&) = default;
};

struct EntryNextActionEdit {
    domain_identifiers::EntryIdValue entry_id;
    EntryNextActionEvent event;
    friend bool operator==(const EntryNextActionEdit&, const EntryNextActionEdit&) = default;
};

struct EntryCompleteRequest {
    domain_identifiers::EntryIdValue entry_id;
    friend bool operator==(const EntryCompleteRequest&, const EntryCompleteRequest&) = default;
};

struct TasksActionDetailsScreenEvent {
    struct EditDate {
        forms::forms::date::date_picker::DatePickerEvent event;
        friend bool operator==(const EditDate&, const EditDate&) = default;
    };
    Variant<EditDate> value;
    friend bool operator==(const TasksActionDetailsScreenEvent&,
                           const TasksActionDetailsScreenEvent&) = default;
};

}  // namespace orvella::workspace_activity::screens::tasks

ORVELLA_WIRE_VARIANT(orvella::workspace_activity::screens::tasks::ScheduleTaskEvent,
                     "ScheduleTaskEvent", 2, form, create);
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::screens::tasks::EntryNextActionEvent,
                     "EntryNextActionEvent", 4, chooseEvent, chooseDefer, editEventName, editDate);
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::screens::tasks::TasksActionDetailsScreenEvent,
                     "TasksActionDetailsScreenEvent", 1, editDate);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::screens::tasks::TaskDateEdit);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::screens::tasks::OccurrenceDateEdit);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::screens::tasks::ScheduleTaskEdit);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::screens::tasks::EntrySentimentEdit);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::screens::tasks::EntryNextActionEdit);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::screens::tasks::EntryCompleteRequest);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::screens::tasks::TasksActionDetailsScreenEvent);
