/*
 * Maps the fields and failure kinds of a journal text commit to fixed lower-case phrases, holding
 * no state.
 */
#include "app/core/workspace_activity/screens/tasks/journal_commits.hpp"

namespace orvella::workspace_activity::screens::tasks {

std::string to_string(EntryTextField field) {
    return field == EntryTextField::Observations ? "observations" : "comments";
}

std::string to_string(EntryTextCommitFailureKind kind) {
    switch (kind) {
        case EntryTextCommitFailureKind::EntryUnavailable:
            return "entry unavailable";
        case EntryTextCommitFailureKind::EntryEditRefused:
            return "entry edit refused";
        case EntryTextCommitFailureKind::InvalidValue:
            return "invalid value";
        case EntryTextCommitFailureKind::TemporalValueRefused:
            return "temporal value refused";
        case EntryTextCommitFailureKind::DomainInvariantRefused:
            return "domain invariant refused";
    }
    // The switch returns for every enumerator, so only a value outside the enum gets here; without
    // this line it would run off the end of a non-void function.
    return "domain invariant refused";
}

}  // namespace orvella::workspace_activity::screens::tasks
