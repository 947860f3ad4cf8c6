// The next step of a stored journal entry as the tasks screen and the entry commands see it,
// and how a refused action edit is shown on the tasks screen.
#pragma once

#include <string>

#include "app/core/domain/workspace/reader.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_activity::screens::tasks {

struct EntryNextActionState {
    // No next step yet, and none follows from the series or a later occurrence.
    struct Missing {
        friend bool operator==(const Missing&, const Missing&) = default;
    };
    struct NewActionDraft {
        friend bool operator==(const NewActionDraft&, const NewActionDraft&) = default;
    };
    struct NewAction {
        friend bool operator==(const NewAction&, const NewAction&) = default;
    };
    struct Deferred {
        friend bool operator==(const Deferred&, const Deferred&) = default;
    };
    // A later open occurrence for the same individual is the next step.
    struct AlreadyDefined {
        documents::id::OccurrenceId occurrence_id;
        friend bool operator==(const AlreadyDefined&, const AlreadyDefined&) = default;
    };
    struct RecurringAction {
        friend bool operator==(const RecurringAction&, const RecurringAction&) = default;
    };
    struct NotRequired {
        friend bool operator==(const NotRequired&, const NotRequired&) = default;
    };
    Variant<Missing, NewActionDraft, NewAction, Deferred, AlreadyDefined, RecurringAction,
            NotRequired>
        value;

    static EntryNextActionState for_entry(const domain::workspace::WorkspaceReader& reader,
                                          const documents::id::EntryId& entry_id);

    friend bool operator==(const EntryNextActionState&, const EntryNextActionState&) = default;
};

struct ActionEditFailure {
    struct UnsupportedOwner {
        documents::work::action_kind::Owner owner;
        documents::work::action_kind::ActionKind kind;
        friend bool operator==(const UnsupportedOwner&, const UnsupportedOwner&) = default;
    };
    struct MissingRepeats {
        friend bool operator==(const MissingRepeats&, const MissingRepeats&) = default;
    };
    struct UnparsableRecurrence {
        // The recurrence text as given, and the parser's message about it.
        std::string rule;
        std::string message;
        friend bool operator==(const UnparsableRecurrence&, const UnparsableRecurrence&) = default;
    };
    struct EndingBeforeCompletedHistory {
        friend bool operator==(const EndingBeforeCompletedHistory&,
                               const EndingBeforeCompletedHistory&) = default;
    };
    struct DuplicateOpenAction {
        friend bool operator==(const DuplicateOpenAction&, const DuplicateOpenAction&) = default;
    };
    struct MissingOccurrence {
        friend bool operator==(const MissingOccurrence&, const MissingOccurrence&) = default;
    };
    struct MissingAction {
        friend bool operator==(const MissingAction&, const MissingAction&) = default;
    };
    struct InvariantViolation {
        std::string message;
        friend bool operator==(const InvariantViolation&, const InvariantViolation&) = default;
    };
    Variant<UnsupportedOwner, MissingRepeats, UnparsableRecurrence, EndingBeforeCompletedHistory,
            DuplicateOpenAction, MissingOccurrence, MissingAction, InvariantViolation>
        value;

    // Any refusal without a meaning of its own is an invariant violation with its message.
    static ActionEditFailure from_domain_error(const domain::error::Error& error);

    friend bool operator==(const ActionEditFailure&, const ActionEditFailure&) = default;
};

}  // namespace orvella::workspace_activity::screens::tasks
