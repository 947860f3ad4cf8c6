// The details of one occurrence of an action on the tasks screen: its date picker, state, target,
// kind and owner, recurrence, its edit, skip, delete and end commands, and why the last edit of
// the action was refused.
#pragma once

#include <optional>
#include <string>

#include "app/core/documents/work/occurrence.hpp"
#include "app/core/documents/work/occurrence_wire.hpp"
#include "app/core/view/authenticated/active/ready/ownership/ownership.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/actions/action_summary.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/target.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/date/date_picker.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::action_details {

using components::command::Command;

// Only the owner refusal keeps values; the other refusals' texts travel in the message alone.
struct ActionEditFailureReasonViewModel {
    // This case keeps the kind beside the owner, so two such refusals are equal only when both
    // values match. Event with Mine and Event with another owner are different reasons.
    struct UnsupportedOwner {
        actions::ActionKind kind = actions::ActionKind::Event;
        actions::Owner owner = actions::Owner::Mine;
        friend bool operator==(const UnsupportedOwner&, const UnsupportedOwner&) = default;
    };
    // Carries no data: which case is held is the whole information, and two values of it are
    // always equal. The other empty cases below work the same way.
    struct MissingRepeats {
        friend bool operator==(const MissingRepeats&, const MissingRepeats&) = default;
    };
    struct UnparsableRecurrence {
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
        friend bool operator==(const InvariantViolation&, const InvariantViolation&) = default;
    };
    // The eight cases stand in the same order as the names given to ORVELLA_WIRE_VARIANT at the
    // end of the file. A new case needs its struct, a place in this list, a name at the same place
    // there and a higher count.
    Variant<UnsupportedOwner, MissingRepeats, UnparsableRecurrence, EndingBeforeCompletedHistory,
            DuplicateOpenAction, MissingOccurrence, MissingAction, InvariantViolation>
        value;
    friend bool operator==(const ActionEditFailureReasonViewModel&,
                           const ActionEditFailureReasonViewModel&) = default;
};

// Pairs the reason as a value with its text, so a reader can branch on the reason without parsing
// the message.
struct ActionEditFailureViewModel {
    ActionEditFailureReasonViewModel reason;
    // Made for one locale. As it takes part in the comparison, the same reason worded in two
    // languages gives two unequal view models.
    std::string message;
    friend bool operator==(const ActionEditFailureViewModel&,
                           const ActionEditFailureViewModel&) = default;
};

struct ActionDetailsViewModel {
    // The occurrence's identifier.
    std::string id;
    // The journal task of the occurrence, when one refers to it.
    std::optional<std::string> task_id;
    // Names the action behind the occurrence, whereas `id` names the occurrence itself; the two
    // must not be exchanged.
    std::string action_id;
    std::string title;
    components::date::DatePickerViewModel date;
    // The bare state without a label, unlike OccurrenceSummaryViewModel, which pairs a
    // ShownOccurrenceState with its text.
    documents::work::occurrence::OccurrenceState state =
        documents::work::occurrence::OccurrenceState::Scheduled;
    // Repeats what the presence of `skip` says. The type does not tie the two together, so whoever
    // fills this struct has to set both: true with a command, or false with none.
    bool can_skip = false;
    // Present exactly when `can_skip`.
    std::optional<Command> skip;
    target::TargetViewModel target;
    actions::ActionKindValue kind;
    ownership::OwnershipViewModel ownership;
    actions::OwnerValue owner;
    std::optional<Command> edit;
    // Sits beside the details instead of replacing them, so the occurrence stays on show after a
    // refused edit.
    std::optional<ActionEditFailureViewModel> edit_failure;
    // Absent for a one-time action.
    std::optional<actions::ActionRecurrenceViewModel> recurrence;
    // Absence differs from a command that cannot run: the latter is present and carries its
    // unavailable reason and message. The same holds for `end_command`.
    std::optional<actions::ActionDeleteCommandViewModel> delete_command;
    std::optional<actions::ActionEndCommandViewModel> end_command;
    friend bool operator==(const ActionDetailsViewModel&, const ActionDetailsViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::task_summaries::action_details

// The count and the names follow the order of the alternatives in `value`, each name being the
// struct's name with a small first letter.
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::task_summaries::action_details::
                         ActionEditFailureReasonViewModel,
                     "ActionEditFailureReasonViewModel", 8, unsupportedOwner, missingRepeats,
                     unparsableRecurrence, endingBeforeCompletedHistory, duplicateOpenAction,
                     missingOccurrence, missingAction, invariantViolation);
// Given to the reason alone, whose only data are two enum values. The failure with its message and
// the details with their title hold free text and have no such mark, so weigh the mark again
// before adding a string to a case.
ORVELLA_WIRE_DEBUG_SAFE(orvella::view::authenticated::active::ready::task_summaries::
                            action_details::ActionEditFailureReasonViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::action_details::
                         ActionEditFailureReasonViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::action_details::
                         ActionEditFailureViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::action_details::
                         ActionDetailsViewModel);
