// The journal-entry part of a journal task's profile: texts, sentiment, the next action as
// recorded, and the next step worked out from the whole document.
#pragma once

#include <optional>
#include <string>

#include "app/core/documents/id.hpp"
#include "app/core/documents/work/entry.hpp"
#include "app/core/documents/work/reaction.hpp"
#include "app/core/documents/work/schedule.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/work_index/work_index.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/time.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::domain::profile {

using documents::id::ActionId;
using documents::id::EntryId;
using documents::id::OccurrenceId;
using documents::id::TaskId;
using documents::work::schedule::Recurrence;

// Holds the next action in exactly one of four forms, from a mere draft to a reference to
// something that already exists; the forms differ in which identifiers they require.
struct TaskEntryNextActionProfile {
    // A draft carries no identifier, so its name and date are both mandatory: nothing else could
    // be used to look them up.
    struct NewActionDraft {
        std::string name;
        temporal::date::Date date;
        friend bool operator==(const NewActionDraft&, const NewActionDraft&) = default;
    };
    // Only the identifier is guaranteed here. Name and date can be absent independently of each
    // other, so handle each one separately.
    struct NewAction {
        ActionId action_id;
        std::optional<std::string> name;
        std::optional<temporal::date::Date> date;
        friend bool operator==(const NewAction&, const NewAction&) = default;
    };
    struct Defer {
        temporal::date::Date date;
        friend bool operator==(const Defer&, const Defer&) = default;
    };
    // Keyed by the occurrence rather than the action, whose identifier may itself be absent.
    struct ExistingUpcoming {
        OccurrenceId occurrence_id;
        std::optional<std::string> name;
        std::optional<temporal::date::Date> date;
        std::optional<ActionId> action_id;
        friend bool operator==(const ExistingUpcoming&, const ExistingUpcoming&) = default;
    };

    Variant<NewActionDraft, NewAction, Defer, ExistingUpcoming> value;

    // The defaulted comparison takes in new members by itself, but a member type without its own
    // equality would make this operator deleted.
    friend bool operator==(const TaskEntryNextActionProfile&,
                           const TaskEntryNextActionProfile&) = default;
};

// One occurrence made ready for display; the empty profile has no name and no identifiers.
struct TaskEntryHydratedNextActionProfile {
    // An absent name and a present but empty one compare as different.
    std::optional<std::string> name;
    std::optional<Recurrence> recurrence;
    // The one field that is not optional, so even the empty profile carries a date. Check the name
    // or an identifier before treating it as meaningful.
    temporal::date::Date date;
    std::optional<ActionId> action_id;
    std::optional<OccurrenceId> occurrence_id;
    std::optional<TaskId> journal_task_id;
    std::optional<EntryId> entry_id;

    // The result is returned by value with its own copy of the name, so displaying it needs no
    // string from the document.
    static TaskEntryHydratedNextActionProfile for_occurrence(
        const documents::workspace::WorkspaceDocument& document,
        const work_index::WorkspaceWorkIndex& index, const OccurrenceId& occurrence_id);

    friend bool operator==(const TaskEntryHydratedNextActionProfile&,
                           const TaskEntryHydratedNextActionProfile&) = default;
};

// Exactly one of seven states. Some share a name with the forms in TaskEntryNextActionProfile, but
// they are separate types and do not convert to one another.
struct TaskEntryNextActionStateProfile {
    // A next step is still to be chosen.
    struct Missing {
        friend bool operator==(Missing, Missing) = default;
    };
    struct NewActionDraft {
        std::string name;
        temporal::date::Date date;
        friend bool operator==(const NewActionDraft&, const NewActionDraft&) = default;
    };
    struct NewAction {
        TaskEntryHydratedNextActionProfile action;
        friend bool operator==(const NewAction&, const NewAction&) = default;
    };
    // The entry is required while the schedule task may be absent, so do not assume that a
    // deferral leads to a task.
    struct Deferred {
        temporal::date::Date date;
        EntryId entry_id;
        std::optional<TaskId> schedule_task_id;
        friend bool operator==(const Deferred&, const Deferred&) = default;
    };
    struct AlreadyDefined {
        TaskEntryHydratedNextActionProfile occurrence;
        friend bool operator==(const AlreadyDefined&, const AlreadyDefined&) = default;
    };
    struct Recurrence {
        // The full path is needed: inside this struct plain Recurrence names the struct itself,
        // which hides the alias above and is still incomplete here.
        documents::work::schedule::Recurrence recurrence;
        // A repetition can be known without a next occurrence to show.
        std::optional<TaskEntryHydratedNextActionProfile> next_occurrence;
        friend bool operator==(const Recurrence&, const Recurrence&) = default;
    };
    // Completed, and nothing further is planned.
    struct NotRequired {
        friend bool operator==(NotRequired, NotRequired) = default;
    };

    // Missing and NotRequired both carry no data yet mean opposite things, so a reader must not
    // fold them into one "nothing" case.
    Variant<Missing, NewActionDraft, NewAction, Deferred, AlreadyDefined, Recurrence, NotRequired>
        value;

    friend bool operator==(const TaskEntryNextActionStateProfile&,
                           const TaskEntryNextActionStateProfile&) = default;
};

struct TaskEntryProfile {
    std::optional<temporal::time::Instant> completed_at;
    std::optional<std::string> observations;
    std::optional<std::string> comments;
    std::optional<TaskEntryNextActionProfile> next_action;
    // Present in every profile, unlike next_action, so code that needs an answer for each entry
    // reads this one.
    TaskEntryNextActionStateProfile next_action_state;
    EntryId entry_id;
    OccurrenceId occurrence_id;
    // Absent until chosen.
    std::optional<documents::work::reaction::Sentiment> sentiment;

    // The identifier and the entry arrive separately and nothing in the signature ties them
    // together: the caller must pass a matching pair.
    static TaskEntryProfile from_document(const documents::workspace::WorkspaceDocument& document,
                                          const work_index::WorkspaceWorkIndex& index,
                                          const EntryId& entry_id,
                                          const documents::work::entry::EntryDocument& entry);

    friend bool operator==(const TaskEntryProfile&, const TaskEntryProfile&) = default;
};

// The one-time date, or the starting date of a repetition.
temporal::date::Date anchor_date(const documents::work::schedule::Schedule& schedule);

}  // namespace orvella::domain::profile
