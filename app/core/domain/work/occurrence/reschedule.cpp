#include "app/core/domain/work/occurrence/reschedule.hpp"

#include <utility>

#include "app/core/domain/work/occurrence_work.hpp"
#include "app/core/domain/work/work_impact.hpp"
#include "app/core/domain/workspace/writer.hpp"

namespace orvella::domain::work::occurrence {

namespace {

error::Error missing_occurrence(const OccurrenceId& occurrence_id) {
    return error::Error::missing("occurrence " + documents::id::to_string(occurrence_id));
}

}  // namespace

Result<void, error::Error> ensure_open_scheduled_occurrence(const CurrentLinks& work,
                                                            const OccurrenceId& occurrence_id,
                                                            bool not_scheduled) {
    if (not_scheduled) {
        return error::refuse(error::Error::OccurrenceNotChangeable{
            occurrence_id, "only scheduled occurrences are open for this change"});
    }
    if (work.is_completed(occurrence_id)) {
        return error::refuse(error::Error::OccurrenceNotChangeable{
            occurrence_id, std::string(kCompletedOccurrenceReason)});
    }
    return {};
}

Result<void, error::Error> reschedule(WorkspaceDocument& document, const CurrentLinks& work,
                                      const OccurrenceId& occurrence_id,
                                      temporal::date::Date date) {
    const auto found = document.occurrences.find(occurrence_id);
    if (found == document.occurrences.end()) {
        return Unexpected(missing_occurrence(occurrence_id));
    }
    if (auto open = ensure_open_scheduled_occurrence(
            work, occurrence_id,
            found->second.state != documents::work::occurrence::OccurrenceState::Scheduled);
        !open) {
        return open;
    }
    const ActionId action_id = found->second.action_id;
    const auto action = document.actions.find(action_id);
    if (action == document.actions.end()) {
        return error::refuse(error::Error::ActionNotFound{action_id});
    }
    const bool one_time =
        orvella::holds_alternative<Schedule::OneTime>(action->second.schedule.value);
    if (!document.update_occurrence(occurrence_id, {.date = date})) {
        return Unexpected(missing_occurrence(occurrence_id));
    }
    if (one_time &&
        !document.update_action(action_id, {.schedule = Schedule{Schedule::OneTime{date}}})) {
        return Unexpected(error::Error::missing("action " + documents::id::to_string(action_id)));
    }
    return reschedule_journal_tasks_for_occurrence(document, work, occurrence_id, date);
}

operations::TransactionImpact RescheduleOccurrenceOperation::transaction_impact(
    const documents::workspace::WorkspaceDocument& before) const {
    return occurrence_work_impact(before, occurrence_id);
}

Result<operations::Nothing, error::Error> RescheduleOccurrenceOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    if (auto moved = reschedule(writer.document(), writer.current_links(), occurrence_id, date);
        !moved) {
        return Unexpected(std::move(moved).error());
    }
    return operations::Nothing{};
}

Result<operations::AppliedOperation<operations::Nothing>, error::Error>
RescheduleOccurrenceOperation::apply(workspace::WorkspaceWriter& writer,
                                     temporal::date::Date today) && {
    // Only the duplicate check of the repair reads an occurrence's date, and only for recurring
    // actions: on a repaired document, moving an occurrence of a one-time action leaves only the
    // stage and group names to check.
    const OccurrenceId moved = occurrence_id;
    return writer.apply_typed_trusting(std::move(*this), today, [&](const operations::Nothing&) {
        const auto& document = writer.document();
        const auto occurrence = document.occurrences.find(moved);
        if (occurrence == document.occurrences.end()) {
            return false;
        }
        const auto action = document.actions.find(occurrence->second.action_id);
        return action != document.actions.end() &&
               orvella::holds_alternative<Schedule::OneTime>(action->second.schedule.value);
    });
}

}  // namespace orvella::domain::work::occurrence
