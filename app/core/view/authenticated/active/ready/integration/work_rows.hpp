// The answer rows about work: occurrences, actions, tasks and journal entries with identifiers
// and days as text and kinds, owners, states, statuses and sentiments with labels in the user's
// language.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/integration/query/query_answer.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/actions/action_summary.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/entries/entry_summary.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/filter/list_pagination.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/occurrences/occurrence_summary.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::integration {

namespace occurrence {
// Whom the work is for: a contact, or the user when no contact is named.
struct IntegrationWorkTargetViewModel {
    // Unset when the work is for the user, so its presence is what tells the two cases apart; name
    // is filled either way.
    std::optional<std::string> contact_id;
    std::string name;
    friend bool operator==(const IntegrationWorkTargetViewModel&,
                           const IntegrationWorkTargetViewModel&) = default;
};

// One dated instance of an action. Other rows embed it by value, so this namespace has to stand
// before those of actions, tasks and entries.
struct IntegrationOccurrenceViewModel {
    std::string id;
    // Links back to the action by identifier, since the action row holds the occurrence and not
    // the other way round.
    std::string action_id;
    std::string name;
    // ISO text of the day, so it reads the same in every locale.
    std::string occurs_on;
    task_summaries::occurrences::OccurrenceStateValue state;
    task_summaries::actions::ActionKindValue kind;
    task_summaries::actions::OwnerValue owner;
    IntegrationWorkTargetViewModel target;
    friend bool operator==(const IntegrationOccurrenceViewModel&,
                           const IntegrationOccurrenceViewModel&) = default;
};

// One page of occurrences together with its position in the full result.
struct IntegrationOccurrencesViewModel {
    std::vector<IntegrationOccurrenceViewModel> occurrences;
    task_summaries::filter::ListPaginationViewModel page;
    friend bool operator==(const IntegrationOccurrencesViewModel&,
                           const IntegrationOccurrencesViewModel&) = default;
};

// Needs no locale: the name is passed through and the identifier is only turned into text.
IntegrationWorkTargetViewModel work_target_row(
    const orvella::integration::snapshots::WorkTarget& target);
IntegrationOccurrenceViewModel occurrence_row(
    const orvella::integration::snapshots::task::OccurrenceSnapshot& occurrence,
    localization::Locale locale);
}  // namespace occurrence

namespace action {
// An action with one occurrence embedded and the task that goes with it named by identifier.
struct IntegrationActionViewModel {
    std::string id;
    std::string name;
    task_summaries::actions::ActionKindValue kind;
    task_summaries::actions::OwnerValue owner;
    occurrence::IntegrationWorkTargetViewModel target;
    // Unset for an action that does not repeat; its own ending may be unset as well, for a
    // recurrence with no last day.
    std::optional<task_summaries::actions::ActionRecurrenceViewModel> recurrence;
    // A single occurrence, the one the snapshot carries, even when the action repeats.
    occurrence::IntegrationOccurrenceViewModel occurrence;
    std::string task_id;
    // Separate from the day of the occurrence above: the two come from different snapshot fields
    // and need not be equal.
    std::string due_on;
    friend bool operator==(const IntegrationActionViewModel&,
                           const IntegrationActionViewModel&) = default;
};

// The page describes the whole result, so its total can exceed the number of actions held here.
struct IntegrationActionsViewModel {
    std::vector<IntegrationActionViewModel> actions;
    task_summaries::filter::ListPaginationViewModel page;
    friend bool operator==(const IntegrationActionsViewModel&,
                           const IntegrationActionsViewModel&) = default;
};

IntegrationActionViewModel action_row(
    const orvella::integration::snapshots::action::ActionSnapshot& action,
    localization::Locale locale);
}  // namespace action

namespace task {
// A task asks for the next action to be scheduled, or for the journal entry of an occurrence.
struct IntegrationTaskWorkViewModel {
    // Carries no data, so any two Schedule values are equal; whom to schedule for is in the target
    // of the task.
    struct Schedule {
        friend bool operator==(const Schedule&, const Schedule&) = default;
    };
    struct Journal {
        occurrence::IntegrationOccurrenceViewModel occurrence;
        // Set when the task snapshot names an entry; without it the row still names the occurrence
        // to write about.
        std::optional<std::string> entry_id;
        friend bool operator==(const Journal&, const Journal&) = default;
    };
    Variant<Schedule, Journal> value;
    friend bool operator==(const IntegrationTaskWorkViewModel&,
                           const IntegrationTaskWorkViewModel&) = default;
};

// Title and work are chosen together by task_row: a Journal task is titled with the name of its
// occurrence, a Schedule task with a catalog phrase naming its target.
struct IntegrationTaskViewModel {
    std::string id;
    std::string title;
    occurrence::IntegrationWorkTargetViewModel target;
    std::string due_on;
    // Unset while the task is open; this is the row's sole sign of completion, as there is no
    // separate flag.
    std::optional<std::string> completed_on;
    IntegrationTaskWorkViewModel work;
    friend bool operator==(const IntegrationTaskViewModel&,
                           const IntegrationTaskViewModel&) = default;
};

struct IntegrationTasksViewModel {
    std::vector<IntegrationTaskViewModel> tasks;
    task_summaries::filter::ListPaginationViewModel page;
    friend bool operator==(const IntegrationTasksViewModel&,
                           const IntegrationTasksViewModel&) = default;
};

// The locale affects the title of a Schedule task and the labels in the occurrence of a Journal
// task.
IntegrationTaskViewModel task_row(const orvella::integration::snapshots::task::TaskSnapshot& task,
                                  localization::Locale locale);
}  // namespace task

namespace entry {
// The next work item an entry names, with whatever of it is known.
struct IntegrationNextWorkViewModel {
    // The three identifiers are independent: any of them may be set without the others, so a
    // reader has to check the one it needs.
    std::optional<std::string> action_id;
    std::optional<std::string> occurrence_id;
    std::optional<std::string> task_id;
    std::optional<std::string> title;
    std::optional<std::string> date;
    friend bool operator==(const IntegrationNextWorkViewModel&,
                           const IntegrationNextWorkViewModel&) = default;
};

// The answer an entry gives about what comes next, as exactly one of seven states. Alternatives
// hold just the data that fits them, so a date or work item cannot appear beside a state that has
// none.
struct IntegrationEntryNextActionViewModel {
    // Distinct from NotRequired: here no next action is given, there it is stated that none is
    // needed.
    struct Missing {
        friend bool operator==(const Missing&, const Missing&) = default;
    };
    struct NotRequired {
        friend bool operator==(const NotRequired&, const NotRequired&) = default;
    };
    // Title and date are both plain strings because a draft always has them; there are no
    // identifiers, unlike in NewAction.
    struct NewActionDraft {
        std::string title;
        std::string date;
        friend bool operator==(const NewActionDraft&, const NewActionDraft&) = default;
    };
    struct NewAction {
        IntegrationNextWorkViewModel work;
        friend bool operator==(const NewAction&, const NewAction&) = default;
    };
    // Has a day and no work item.
    struct Deferred {
        std::string date;
        friend bool operator==(const Deferred&, const Deferred&) = default;
    };
    // Same shape as NewAction, so the alternative itself is what separates work newly made from
    // work that already existed.
    struct AlreadyDefined {
        IntegrationNextWorkViewModel work;
        friend bool operator==(const AlreadyDefined&, const AlreadyDefined&) = default;
    };
    // Without the next work item when it was not found.
    struct Recurrence {
        std::optional<IntegrationNextWorkViewModel> next;
        friend bool operator==(const Recurrence&, const Recurrence&) = default;
    };
    // The order here is matched by the list of names in the wire declaration at the end of the
    // header.
    Variant<Missing, NotRequired, NewActionDraft, NewAction, Deferred, AlreadyDefined, Recurrence>
        value;
    friend bool operator==(const IntegrationEntryNextActionViewModel&,
                           const IntegrationEntryNextActionViewModel&) = default;
};

// A journal entry with the occurrence it is about. The optional fields tell something left unset
// from something set but empty, and equality respects that difference.
struct IntegrationEntryViewModel {
    std::string id;
    std::string task_id;
    // Derived from completed_on by entry_row; code that builds this row in another way has to keep
    // the two in step.
    task_summaries::entries::EntryStatusValue status;
    std::optional<std::string> completed_on;
    std::optional<std::string> observations;
    std::optional<task_summaries::entries::SentimentValue> sentiment;
    std::optional<std::string> comments;
    // Two levels of absence: unset means the entry holds no next action state at all, while a set
    // value may itself be Missing.
    std::optional<IntegrationEntryNextActionViewModel> next_action;
    occurrence::IntegrationOccurrenceViewModel occurrence;
    friend bool operator==(const IntegrationEntryViewModel&,
                           const IntegrationEntryViewModel&) = default;
};

struct IntegrationEntriesViewModel {
    std::vector<IntegrationEntryViewModel> entries;
    task_summaries::filter::ListPaginationViewModel page;
    friend bool operator==(const IntegrationEntriesViewModel&,
                           const IntegrationEntriesViewModel&) = default;
};

// The locale reaches the status, the sentiment and the occurrence; text written in the entry is
// passed on as it stands.
IntegrationEntryViewModel entry_row(
    const orvella::integration::snapshots::entry::EntrySnapshot& entry,
    localization::Locale locale);
}  // namespace entry

}  // namespace orvella::view::authenticated::active::ready::integration

// Names follow the order Schedule, Journal, and the number matches the two alternatives.
ORVELLA_WIRE_VARIANT(
    orvella::view::authenticated::active::ready::integration::task::IntegrationTaskWorkViewModel,
    "IntegrationTaskWorkViewModel", 2, schedule, journal);
// Seven names for the seven alternatives, in the same order. An alternative added, removed or
// moved above needs the same change here, in the count as well as the list.
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::integration::entry::
                         IntegrationEntryNextActionViewModel,
                     "IntegrationEntryNextActionViewModel", 7, missing, notRequired, newActionDraft,
                     newAction, deferred, alreadyDefined, recurrence);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::integration::occurrence::
                         IntegrationOccurrenceViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::integration::occurrence::
                         IntegrationOccurrencesViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::integration::action::IntegrationActionViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::integration::action::IntegrationActionsViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::integration::task::IntegrationTaskViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::integration::task::IntegrationTasksViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::integration::entry::IntegrationEntryViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::integration::entry::IntegrationEntriesViewModel);
