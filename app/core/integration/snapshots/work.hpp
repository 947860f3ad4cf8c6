// What a query answers about tasks, occurrences, actions and journal entries: copies taken from
// one task's profile, with the dates of completion instants in the workspace time zone.
#pragma once

#include <optional>
#include <string>

#include "app/core/documents/id.hpp"
#include "app/core/documents/work/action_kind.hpp"
#include "app/core/documents/work/occurrence.hpp"
#include "app/core/documents/work/occurrence_wire.hpp"
#include "app/core/documents/work/reaction.hpp"
#include "app/core/domain/profile/task.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/error.hpp"
#include "lib/temporal/timezone.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::integration::snapshots {

// Whom the work is for: the user (no contact) or a contact.
struct WorkTarget {
    std::string name;
    std::optional<documents::id::ContactId> contact_id;
    friend bool operator==(const WorkTarget&, const WorkTarget&) = default;
};

namespace task {

struct OccurrenceSnapshot {
    documents::id::OccurrenceId id;
    documents::id::ActionId action_id;
    std::string name;
    temporal::date::Date occurs_on;
    // Completed once its journal entry is, else as stored.
    documents::work::occurrence::ShownOccurrenceState state =
        documents::work::occurrence::ShownOccurrenceState::Scheduled;
    documents::work::action_kind::ActionKind kind = documents::work::action_kind::ActionKind::Event;
    documents::work::action_kind::Owner owner = documents::work::action_kind::Owner::Mine;
    WorkTarget target;

    // None for a schedule task.
    static std::optional<OccurrenceSnapshot> from_task(const domain::profile::TaskProfile& task);
    friend bool operator==(const OccurrenceSnapshot&, const OccurrenceSnapshot&) = default;
};

struct TaskSnapshot {
    documents::id::TaskId id;
    WorkTarget target;
    // Present for a journal task.
    std::optional<OccurrenceSnapshot> occurrence;
    std::optional<documents::id::EntryId> entry_id;
    temporal::date::Date due_on;
    std::optional<temporal::date::Date> completed_on;

    static Result<TaskSnapshot, temporal::error::Error> from_task(
        const domain::profile::TaskProfile& task, const temporal::timezone::Timezone& time_zone);
    friend bool operator==(const TaskSnapshot&, const TaskSnapshot&) = default;
};

}  // namespace task

namespace action {

struct RecurrenceSnapshot {
    std::string repeats;
    temporal::date::Date starting;
    std::optional<temporal::date::Date> ending;
    friend bool operator==(const RecurrenceSnapshot&, const RecurrenceSnapshot&) = default;
};

// An action as seen from one of its tasks.
struct ActionSnapshot {
    documents::id::ActionId id;
    std::string name;
    documents::work::action_kind::ActionKind kind = documents::work::action_kind::ActionKind::Event;
    documents::work::action_kind::Owner owner = documents::work::action_kind::Owner::Mine;
    WorkTarget target;
    task::OccurrenceSnapshot occurrence;
    std::optional<RecurrenceSnapshot> recurrence;
    documents::id::TaskId task_id;
    temporal::date::Date due_on;

    static std::optional<ActionSnapshot> from_task(const domain::profile::TaskProfile& task);
    friend bool operator==(const ActionSnapshot&, const ActionSnapshot&) = default;
};

}  // namespace action

namespace entry {

// The work chosen as an entry's next step.
struct NextWorkSnapshot {
    std::optional<documents::id::ActionId> action_id;
    std::optional<documents::id::OccurrenceId> occurrence_id;
    std::optional<documents::id::TaskId> task_id;
    std::optional<std::string> title;
    std::optional<temporal::date::Date> date;
    friend bool operator==(const NextWorkSnapshot&, const NextWorkSnapshot&) = default;
};

struct EntryNextActionSnapshot {
    struct Missing {
        friend bool operator==(const Missing&, const Missing&) = default;
    };
    struct NotRequired {
        friend bool operator==(const NotRequired&, const NotRequired&) = default;
    };
    struct NewActionDraft {
        std::string title;
        temporal::date::Date date;
        friend bool operator==(const NewActionDraft&, const NewActionDraft&) = default;
    };
    struct NewAction {
        NextWorkSnapshot work;
        friend bool operator==(const NewAction&, const NewAction&) = default;
    };
    struct Deferred {
        temporal::date::Date date;
        friend bool operator==(const Deferred&, const Deferred&) = default;
    };
    struct AlreadyDefined {
        NextWorkSnapshot work;
        friend bool operator==(const AlreadyDefined&, const AlreadyDefined&) = default;
    };
    // Without a reference when the next occurrence was not found.
    struct Recurrence {
        std::optional<NextWorkSnapshot> work;
        friend bool operator==(const Recurrence&, const Recurrence&) = default;
    };
    Variant<Missing, NotRequired, NewActionDraft, NewAction, Deferred, AlreadyDefined, Recurrence>
        value;

    static EntryNextActionSnapshot from(
        const domain::profile::TaskEntryNextActionStateProfile& state);
    friend bool operator==(const EntryNextActionSnapshot&,
                           const EntryNextActionSnapshot&) = default;
};

struct EntrySnapshot {
    documents::id::EntryId id;
    documents::id::TaskId task_id;
    task::OccurrenceSnapshot occurrence;
    std::optional<std::string> observations;
    std::optional<documents::work::reaction::Sentiment> sentiment;
    std::optional<std::string> comments;
    // Present while the entry is a draft.
    std::optional<EntryNextActionSnapshot> next_action;
    std::optional<temporal::date::Date> completed_on;

    // None for a task without an occurrence or without an entry record.
    static Result<std::optional<EntrySnapshot>, temporal::error::Error> from_task(
        const domain::profile::TaskProfile& task, const temporal::timezone::Timezone& time_zone);
    friend bool operator==(const EntrySnapshot&, const EntrySnapshot&) = default;
};

}  // namespace entry

}  // namespace orvella::integration::snapshots
