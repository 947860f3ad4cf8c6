// Every refusal prints its fixed English message, the identifier in lower-case text.
#include "app/core/domain/error/error.hpp"

#include <gtest/gtest.h>

#include "lib/temporal/date.hpp"

namespace orvella::domain::error {
namespace {

using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;

// One identifier serves for actions, contacts, tasks, entries and occurrences alike. It is written
// in lower case because the expected messages embed it exactly as it stands, and identifiers print
// in lower case.
constexpr std::string_view kUuid = "0190a6e2-7c4b-4d3e-9f10-a1b2c3d4e5f6";

// Parses kUuid into the identifier type the caller names. The type has to be spelled out, as in
// id<id::TaskId>(), because the empty parameter list gives the compiler nothing to deduce it from.
template <class Id>
Id id() {
    return Id::from_str(kUuid).value();
}

// One row of the table. Its position carries meaning too: the row at index n must hold the
// alternative that stands at index n in Error::Case.
struct MessageCase {
    Error error;
    std::string expected;
};

TEST(DomainError, EveryCaseHasItsFixedMessage) {
    // A std::string rather than the view, so that the expected texts can be joined with +,
    // starting from a plain literal.
    const std::string u(kUuid);
    const auto action = id<id::ActionId>();
    const auto contact = id<id::ContactId>();
    // Rows follow the order of the alternatives in Error::Case, so a new alternative needs its row
    // at the same position, not at the end. The second row takes its expected text from the
    // temporal error itself: 30 February is no date, the parser refuses it, and the row checks
    // that the refusal's own words are carried on behind the prefix "temporal: ".
    const std::vector<MessageCase> cases{
        {Error::missing("observations"),
         "expected observations to have a value but it has no value"},
        {Error(temporal::date::Date::from_str("2026-02-30").error()),
         "temporal: " +
             temporal::error::to_string(temporal::date::Date::from_str("2026-02-30").error())},
        {Error::ActionNotFound{action}, "action " + u + " does not exist"},
        {Error::ActionDeleteNeedsNextAction{action},
         "choose the contact's next action before deleting action " + u},
        {Error::ActionHasCompletedHistory{action},
         "action " + u + " has completed downstream history and cannot be deleted"},
        {Error::ActionReferencedAsNextAction{action},
         "action " + u +
             " cannot be deleted because another journal entry still references this action as "
             "its next action"},
        {Error::ActionDownstreamTaskCompleted{action},
         "action " + u + " cannot change because a downstream journal task is already completed"},
        {Error::ActionReplacementNeedsContact{action},
         "action " + u + " cannot be deleted because a replacement requires a contact action"},
        {Error::ActionDeleteNextActionChanged{action},
         "action " + u +
             " cannot be deleted because the contact already has another next action; review "
             "deletion again"},
        {Error::ActionNotRecurring{action},
         "action " + u + " cannot be ended because it is not recurring"},
        {Error::ActionWithoutCompletedHistory{action},
         "action " + u + " cannot be ended because it has no completed downstream history"},
        {Error::ActionAlreadyEnded{action}, "action " + u + " has already ended"},
        {Error::ActionEndOccurrenceReferenced{action},
         "action " + u +
             " cannot be ended because another journal entry still references an occurrence that "
             "would be removed"},
        {Error::ActionIsOnlyNextAction{action},
         "action " + u +
             " cannot be ended because this is the contact's only required next action; schedule "
             "or defer another next action before ending it"},
        {Error::ActionNotEditable{action, "a reason"},
         "action " + u + " cannot be edited because a reason"},
        {Error::ActionEndBeforeHistory{action},
         "action " + u + " cannot end before its completed history"},
        {Error::ActionOwnerNotAllowed{action, Owner::Theirs, ActionKind::Event},
         "action " + u + " cannot use owner theirs for event"},
        {Error::ContactNotFound{contact}, "contact " + u + " does not exist"},
        {Error::ContactHasCompletedHistory{contact},
         "contact " + u + " has completed downstream history and cannot be deleted"},
        {Error::ContactNextActionReferenced{contact},
         "contact " + u +
             " cannot be deleted because other journal entries still reference this contact's "
             "planned next action"},
        {Error::ContactInactive{contact}, "contact " + u + " is inactive"},
        {Error::ContactAlreadyInactive{contact}, "contact " + u + " is already inactive"},
        {Error::ContactAlreadyActive{contact}, "contact " + u + " is already active"},
        {Error::TaskNotFound{id<id::TaskId>()}, "task " + u + " does not exist"},
        {Error::EntryNotFound{id<id::EntryId>()}, "entry " + u + " does not exist"},
        {Error::EntryNotEditable{id<id::EntryId>(), "completed entries require comments"},
         "entry " + u + " cannot be edited because completed entries require comments"},
        {Error::OccurrenceNotFound{id<id::OccurrenceId>()}, "occurrence " + u + " does not exist"},
        {Error::OccurrenceNotChangeable{id<id::OccurrenceId>(),
                                        "only scheduled occurrences are open for this change"},
         "occurrence " + u +
             " cannot change because only scheduled occurrences are open for this change"},
        {Error::DuplicateOpenAction{action},
         "open action " + u +
             " already exists with the same individual, name, date, and schedule/recurrence"},
    };
    // Stops here when an alternative has no row or a row is left over, since the positions
    // compared below would then mean nothing. Together with the index check this proves full
    // coverage: as many rows as alternatives, with indexes 0, 1, 2 and so on, leave no alternative
    // out and none twice.
    ASSERT_EQ(cases.size(), orvella::variant_size_v<Error::Case>);
    for (std::size_t index = 0; index < cases.size(); ++index) {
        // Catches rows that are swapped even when each message is right. The expected text is
        // printed on failure, because an index alone would not tell which refusal is meant.
        EXPECT_EQ(cases[index].error.value.index(), index) << cases[index].expected;
        EXPECT_EQ(to_string(cases[index].error), cases[index].expected);
    }
}

}  // namespace
}  // namespace orvella::domain::error
