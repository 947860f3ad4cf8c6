/*
 * Scans the actions planned for the candidate's target and keeps the smallest identifier that
 * passes every test. Comparisons on the action itself run first, and its occurrences are fetched
 * only for an action that could still win. Identifiers given by the callbacks are looked up
 * directly in the workspace, so each must be present there.
 */
#include "app/core/documents/workspace/duplicate_search.hpp"

#include <algorithm>
#include <utility>

#include "app/core/primitives/white_space.hpp"

namespace orvella::documents::workspace {

namespace {

using documents::work::schedule::Schedule;

bool same_schedule_kind(const Schedule& stored, const Schedule& candidate) {
    if (stored.value.index() != candidate.value.index()) {
        return false;
    }
    const auto* stored_repeating = orvella::get_if<Schedule::Repeating>(&stored.value);
    // The kinds are equal by now, so a null pointer means both are one-time, and their dates are
    // left to the occurrence test; otherwise the candidate repeats too and the get finds its
    // alternative.
    return stored_repeating == nullptr ||
           stored_repeating->recurrence.repeats ==
               orvella::get<Schedule::Repeating>(candidate.value).recurrence.repeats;
}

}  // namespace

std::optional<id::ActionId> open_duplicate_action_id(const WorkspaceDocument& workspace,
                                                     const DuplicateCandidate& candidate,
                                                     const PlannedWork& work) {
    std::optional<id::ActionId> found;
    for (const id::ActionId& action_id : work.actions_of(candidate.target)) {
        const auto& action = workspace.actions.at(action_id);
        // Actions come in any order, so the smallest is tracked: once B is found, C is skipped
        // unexamined while A can still replace it.
        if ((found && !(action_id < *found)) || action_id == candidate.excluded ||
            primitives::text::trim_white_space(action.name) != candidate.name ||
            !same_schedule_kind(action.schedule, candidate.schedule)) {
            continue;
        }
        const auto occurrences = work.occurrences_of(action_id);
        if (std::any_of(occurrences.begin(), occurrences.end(), [&](const id::OccurrenceId& id) {
                const auto& occurrence = workspace.occurrences.at(id);
                return occurrence.state ==
                           documents::work::occurrence::OccurrenceState::Scheduled &&
                       std::find(candidate.dates.begin(), candidate.dates.end(), occurrence.date) !=
                           candidate.dates.end() &&
                       !work.is_completed(id);
            })) {
            found = action_id;
        }
    }
    return found;
}

}  // namespace orvella::documents::workspace
