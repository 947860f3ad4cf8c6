#include "app/core/domain/work/occurrence/skip.hpp"

#include <utility>

#include "app/core/domain/work/occurrence/reschedule.hpp"
#include "app/core/domain/work/occurrence_work.hpp"
#include "app/core/domain/work/work_impact.hpp"
#include "app/core/domain/workspace/writer.hpp"

namespace orvella::domain::work::occurrence {

namespace {

using documents::work::occurrence::OccurrenceState;

error::Error missing(std::string_view what, const auto& id) {
    return error::Error::missing(std::string(what) + " " + documents::id::to_string(id));
}

}  // namespace

operations::TransactionImpact SkipOccurrenceOperation::transaction_impact(
    const documents::workspace::WorkspaceDocument& before) const {
    return occurrence_work_impact(before, occurrence_id);
}

Result<OccurrenceReferences, error::Error> SkipOccurrenceOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    WorkspaceDocument& document = writer.document();
    const CurrentLinks work = writer.current_links();
    const auto found = document.occurrences.find(occurrence_id);
    if (found == document.occurrences.end()) {
        return Unexpected(missing("occurrence", occurrence_id));
    }
    if (auto open = ensure_open_scheduled_occurrence(
            work, occurrence_id, found->second.state != OccurrenceState::Scheduled);
        !open) {
        return Unexpected(std::move(open).error());
    }
    const ActionId action_id = found->second.action_id;
    const temporal::date::Date skipped_date = found->second.date;
    const auto action = document.actions.find(action_id);
    if (action == document.actions.end()) {
        return Unexpected(missing("occurrence action", action_id));
    }
    auto next = schedule_next_recurring_occurrence_after(action->second.schedule, skipped_date);
    if (!next) {
        return Unexpected(std::move(next).error());
    }
    if (!*next) {
        return Unexpected(missing("recurring action", action_id));
    }
    auto definition = action_definition_from_action(action->second);
    if (!definition) {
        return Unexpected(std::move(definition).error());
    }
    std::optional<OccurrenceReferences> following =
        open_materialized_occurrence_on(work, action_id, **next);
    if (!following) {
        auto materialized =
            materialize_occurrence_checked(document, work, action_id, *definition,
                                           document.actions.at(action_id).schedule, **next, today);
        if (!materialized) {
            return Unexpected(std::move(materialized).error());
        }
        following = *materialized;
    }
    if (!document.update_occurrence(occurrence_id, {.state = OccurrenceState::Skipped})) {
        return Unexpected(missing("occurrence", occurrence_id));
    }
    remove_open_work_for_occurrence(document, work, occurrence_id);
    return *following;
}

Result<operations::AppliedOperation<OccurrenceReferences>, error::Error>
SkipOccurrenceOperation::apply(workspace::WorkspaceWriter& writer,
                               temporal::date::Date edit_day) && {
    return writer.apply_typed(std::move(*this), edit_day);
}

}  // namespace orvella::domain::work::occurrence
