/*
 * Maps the failures of date commands, entry commands and the domain rules onto one small set of
 * reasons. Each function picks a reason, and the underlying refusal travels along only under
 * `Refused`; the other reasons speak for themselves and carry none. Nothing is stored or logged
 * here, so the caller decides how long a result is kept.
 */
#include "app/core/workspace_activity/screens/tasks/tasks_change_refusal.hpp"

#include <type_traits>
#include <utility>

namespace orvella::workspace_activity::screens::tasks {

// Codes other than the two named fall to `Refused` with the failure's own refusal, so a code added
// later is still reported.
TasksChangeRefusal TasksChangeRefusal::of_date(const commands::date::DateCommandFailure& failure) {
    switch (failure.code) {
        case commands::date::kNotFound:
            return {Reason::Gone, std::nullopt};
        case commands::date::kNotOpen:
            return {Reason::Closed, std::nullopt};
        default:
            return {Reason::Refused, failure.refusal};
    }
}

TasksChangeRefusal TasksChangeRefusal::of_entry(
    const commands::entry::EntryCommandRefusal& failure) {
    using commands::entry::EntryCommandFailure;
    // Without a default case, a compiler can point out an unhandled enumerator. `Rejected` breaks
    // out to the shared return below.
    switch (failure.failure) {
        case EntryCommandFailure::NotFound:
            return {Reason::Gone, std::nullopt};
        case EntryCommandFailure::Completed:
            return {Reason::EntryCompleted, std::nullopt};
        case EntryCommandFailure::NextActionRequired:
            return {Reason::NextActionRequired, std::nullopt};
        case EntryCommandFailure::NextActionLocked:
        case EntryCommandFailure::NextActionNotNeeded:
            return {Reason::NextActionLocked, std::nullopt};
        case EntryCommandFailure::NextActionIncomplete:
        case EntryCommandFailure::JournalIncomplete:
            return {Reason::Incomplete, std::nullopt};
        case EntryCommandFailure::Rejected:
            break;
    }
    return {Reason::Refused, failure.refusal};
}

TasksChangeRefusal TasksChangeRefusal::of_rules(domain::error::Error refusal) {
    using E = domain::error::Error;
    // Decided before `refusal` is moved into the result, since the visit reads its value.
    const bool gone = orvella::visit(
        [](const auto& value) {
            using Case = std::decay_t<decltype(value)>;
            return std::is_same_v<Case, E::ActionNotFound> ||
                   std::is_same_v<Case, E::ContactNotFound> ||
                   std::is_same_v<Case, E::TaskNotFound> ||
                   std::is_same_v<Case, E::EntryNotFound> ||
                   std::is_same_v<Case, E::OccurrenceNotFound>;
        },
        refusal.value);
    // Dropping the error makes all `Gone` results compare equal, whichever item was missing.
    if (gone) {
        return {Reason::Gone, std::nullopt};
    }
    return {Reason::Refused, std::move(refusal)};
}

}  // namespace orvella::workspace_activity::screens::tasks
