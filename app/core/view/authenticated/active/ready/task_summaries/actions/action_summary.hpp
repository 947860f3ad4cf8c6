// An action as the task lists show it: its kind and owner with their labels, its recurrence, its
// summary behind one occurrence, and the delete and end commands with what they would affect and
// why they cannot run. Each record keeps its fields in their wire order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/commands/request/wire_forms.hpp"
#include "app/core/documents/work/action_kind.hpp"
#include "app/core/documents/work/work_wire.hpp"
#include "app/core/view/authenticated/active/ready/ownership/ownership.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/target.hpp"
#include "app/core/view/components/command.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::actions {

using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;

// The value is there to branch on and the label to display. Both are compared, so Event under two
// different labels counts as two different values.
struct ActionKindValue {
    ActionKind value = ActionKind::Event;
    std::string label;
    friend bool operator==(const ActionKindValue&, const ActionKindValue&) = default;
};

// A default-constructed value says Mine with an empty label, so a builder has to fill in both
// fields.
struct OwnerValue {
    Owner value = Owner::Mine;
    std::string label;
    friend bool operator==(const OwnerValue&, const OwnerValue&) = default;
};

struct ActionRecurrenceViewModel {
    // The recurrence in words.
    std::string repeats;
    // Required, unlike `ending`: a recurrence has a start even when it has no last date.
    std::string starting;
    // Absent while the recurrence has no last date.
    std::optional<std::string> ending;
    friend bool operator==(const ActionRecurrenceViewModel&,
                           const ActionRecurrenceViewModel&) = default;
};

// Describes the action as seen from one occurrence, so it carries both identifiers. Two summaries
// of the same action differ when their occurrences do.
struct ActionSummaryViewModel {
    std::string id;
    std::string occurrence_id;
    std::optional<std::string> task_id;
    std::string title;
    // This and `due` are finished text, not date values, so comparing them compares spelling and
    // not days.
    std::string date;
    std::string due;
    target::TargetViewModel target;
    ActionKindValue kind;
    ownership::OwnershipViewModel ownership;
    OwnerValue owner;
    // Absent for a one-time action.
    std::optional<ActionRecurrenceViewModel> recurrence;
    friend bool operator==(const ActionSummaryViewModel&, const ActionSummaryViewModel&) = default;
};

// How much a deletion would affect, as three separate counts. All zeros is a known result of
// nothing affected; an unknown impact is an absent optional in the command instead.
struct ActionDeleteImpactViewModel {
    std::uint64_t occurrences = 0;
    std::uint64_t tasks = 0;
    std::uint64_t entries = 0;
    friend bool operator==(const ActionDeleteImpactViewModel&,
                           const ActionDeleteImpactViewModel&) = default;
};

// Has the same three counts as the delete impact but is a type of its own, so one cannot be passed
// where the other is expected and each has its own wire declaration.
struct ActionEndImpactViewModel {
    std::uint64_t occurrences = 0;
    std::uint64_t tasks = 0;
    std::uint64_t entries = 0;
    friend bool operator==(const ActionEndImpactViewModel&,
                           const ActionEndImpactViewModel&) = default;
};

// Why an action cannot be deleted, as a value to branch on; the wording for the person travels
// separately in the command's `unavailable_message`.
struct ActionDeleteUnavailableReasonViewModel {
    struct CompletedHistory {
        friend bool operator==(const CompletedHistory&, const CompletedHistory&) = default;
    };
    struct InvariantViolation {
        // The only data among the delete reasons. Two violations with different texts are unequal,
        // while the other two cases always equal themselves.
        std::string reason;
        friend bool operator==(const InvariantViolation&, const InvariantViolation&) = default;
    };
    struct MissingAction {
        friend bool operator==(const MissingAction&, const MissingAction&) = default;
    };
    // Keep this order in step with the three names in the wire macro below.
    Variant<CompletedHistory, InvariantViolation, MissingAction> value;
    friend bool operator==(const ActionDeleteUnavailableReasonViewModel&,
                           const ActionDeleteUnavailableReasonViewModel&) = default;
};

// Why an action cannot be ended. It has two more cases than the delete reasons, because ending
// also depends on the action recurring and on its not having ended yet.
struct ActionEndUnavailableReasonViewModel {
    // Belongs to one-time actions, the same ones whose `recurrence` is absent in the summary.
    struct NotRecurring {
        friend bool operator==(const NotRecurring&, const NotRecurring&) = default;
    };
    // The opposite of CompletedHistory among the delete reasons: completed history stands against
    // deleting, and the lack of it against ending. For one action at one moment the two reasons
    // therefore exclude each other.
    struct NoCompletedHistory {
        friend bool operator==(const NoCompletedHistory&, const NoCompletedHistory&) = default;
    };
    struct AlreadyEnded {
        friend bool operator==(const AlreadyEnded&, const AlreadyEnded&) = default;
    };
    struct InvariantViolation {
        std::string reason;
        friend bool operator==(const InvariantViolation&, const InvariantViolation&) = default;
    };
    struct MissingAction {
        friend bool operator==(const MissingAction&, const MissingAction&) = default;
    };
    // Five cases in the order of the five names in the wire macro below; a case added here has to
    // be added there at the same place, with the count raised.
    Variant<NotRecurring, NoCompletedHistory, AlreadyEnded, InvariantViolation, MissingAction>
        value;
    friend bool operator==(const ActionEndUnavailableReasonViewModel&,
                           const ActionEndUnavailableReasonViewModel&) = default;
};

// Bundles the command with what a confirmation needs and with the explanation for when it cannot
// run. Nothing in the type links the optional fields, so the code that fills it must keep the
// reason and its message together.
struct ActionDeleteCommandViewModel {
    components::command::Command command;
    std::string confirmation;
    // An absent impact means no counts are given, which a reader must not show as zero
    // occurrences, tasks and entries.
    std::optional<ActionDeleteImpactViewModel> impact;
    std::optional<ActionDeleteUnavailableReasonViewModel> unavailable_reason;
    // The reason in the person's words, which the shell shows on the disabled command.
    std::optional<std::string> unavailable_message;
    friend bool operator==(const ActionDeleteCommandViewModel&,
                           const ActionDeleteCommandViewModel&) = default;
};

// Mirrors the delete command field by field, but with the impact and reasons of ending, so a
// change to the shape of one usually concerns the other.
struct ActionEndCommandViewModel {
    components::command::Command command;
    std::string confirmation;
    std::optional<ActionEndImpactViewModel> impact;
    // Separate from the message so that code can tell, for example, AlreadyEnded from NotRecurring
    // without reading localized text.
    std::optional<ActionEndUnavailableReasonViewModel> unavailable_reason;
    // The reason in the person's words, which the shell shows on the disabled command.
    std::optional<std::string> unavailable_message;
    friend bool operator==(const ActionEndCommandViewModel&,
                           const ActionEndCommandViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::task_summaries::actions

// Three names for the three alternatives, in the order in which `value` lists them.
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::task_summaries::actions::
                         ActionDeleteUnavailableReasonViewModel,
                     "ActionDeleteUnavailableReasonViewModel", 3, completedHistory,
                     invariantViolation, missingAction);
// NotRecurring comes first and MissingAction last, as in `value`. InvariantViolation and
// MissingAction also occur among the delete reasons, but they are distinct nested types there.
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::task_summaries::actions::
                         ActionEndUnavailableReasonViewModel,
                     "ActionEndUnavailableReasonViewModel", 5, notRecurring, noCompletedHistory,
                     alreadyEnded, invariantViolation, missingAction);
// Only the two impact records get this mark in this file, and they hold nothing but counts. The
// unavailable reasons do not, as their InvariantViolation carries free text.
ORVELLA_WIRE_DEBUG_SAFE(orvella::view::authenticated::active::ready::task_summaries::actions::
                            ActionDeleteImpactViewModel);
ORVELLA_WIRE_DEBUG_SAFE(
    orvella::view::authenticated::active::ready::task_summaries::actions::ActionEndImpactViewModel);
// The declarations stand outside the namespace and therefore spell out full type names. Moving or
// renaming a type means changing its line here too.
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::actions::ActionKindValue);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::actions::OwnerValue);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::actions::
                         ActionRecurrenceViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::actions::ActionSummaryViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::actions::
                         ActionDeleteImpactViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::actions::ActionEndImpactViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::actions::
                         ActionDeleteUnavailableReasonViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::actions::
                         ActionEndUnavailableReasonViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::actions::
                         ActionDeleteCommandViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::actions::
                         ActionEndCommandViewModel);
