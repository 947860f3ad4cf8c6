#include "app/core/documents/workspace/duplicate_search.hpp"

#include <algorithm>
#include <set>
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
    return stored_repeating == nullptr ||
           stored_repeating->recurrence.repeats ==
               orvella::get<Schedule::Repeating>(candidate.value).recurrence.repeats;
}

}  // namespace

std::optional<id::ActionId> open_duplicate_action_id(
    const WorkspaceDocument& workspace, const DuplicateCandidate& candidate,
    const std::function<bool(const id::OccurrenceId&)>& is_completed) {
    std::set<std::pair<id::ActionId, temporal::date::Date>> open_days;
    for (const auto& [occurrence_id, occurrence] : workspace.occurrences) {
        if (occurrence.state == documents::work::occurrence::OccurrenceState::Scheduled &&
            !is_completed(occurrence_id)) {
            open_days.emplace(occurrence.action_id, occurrence.date);
        }
    }
    std::optional<id::ActionId> found;
    for (const auto& entry : workspace.actions) {
        const auto& [action_id, action] = entry;
        const auto& id = entry.first;  // a lambda cannot capture a structured binding in clang 14
        const bool duplicate =
            action_id != candidate.excluded && action.target == candidate.target &&
            primitives::text::trim_white_space(action.name) == candidate.name &&
            same_schedule_kind(action.schedule, candidate.schedule) &&
            std::any_of(candidate.dates.begin(), candidate.dates.end(), [&](const auto& date) {
                return open_days.contains({id, date});
            });
        if (duplicate && (!found || action_id < *found)) {
            found = action_id;
        }
    }
    return found;
}

}  // namespace orvella::documents::workspace
