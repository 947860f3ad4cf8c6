// Whether a planned action would duplicate an open one: same individual, same trimmed name,
// same kind of schedule (and the same expression when both repeat), and an open scheduled
// occurrence on one of the candidate dates.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/individual.hpp"
#include "app/core/documents/work/schedule.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "lib/temporal/date.hpp"

namespace orvella::documents::workspace {

struct DuplicateCandidate {
    people::individual::IndividualId target;
    // Already trimmed of surrounding white space.
    std::string_view name;
    const documents::work::schedule::Schedule& schedule;
    std::span<const temporal::date::Date> dates;
    // An action never counts as a duplicate of itself when it is being edited.
    std::optional<id::ActionId> excluded;
};

// Where the search finds the work it compares: the actions planned for an individual, the
// occurrences of an action (each list in any order), and whether an occurrence is completed,
// which is the domain's rule.
struct PlannedWork {
    std::function<std::vector<id::ActionId>(const people::individual::IndividualId&)> actions_of;
    std::function<std::vector<id::OccurrenceId>(const id::ActionId&)> occurrences_of;
    std::function<bool(const id::OccurrenceId&)> is_completed;
};

// The open duplicate with the smallest identifier, or none.
std::optional<id::ActionId> open_duplicate_action_id(const WorkspaceDocument& workspace,
                                                     const DuplicateCandidate& candidate,
                                                     const PlannedWork& work);

}  // namespace orvella::documents::workspace
