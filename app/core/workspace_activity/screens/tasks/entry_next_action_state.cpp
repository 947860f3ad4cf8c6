/*
 * Works out the next step of a journal entry and translates refused action edits into failures for
 * the tasks screen. `for_entry` trusts a recorded next step first and derives one from the entry's
 * profile only when none is recorded. `from_domain_error` is independent of it and reads nothing
 * but the error passed in.
 */
#include "app/core/workspace_activity/screens/tasks/entry_next_action_state.hpp"

#include "app/core/domain/profile/task_entry.hpp"
#include "app/core/domain/work_index/work_index.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::screens::tasks {

EntryNextActionState EntryNextActionState::for_entry(
    const domain::workspace::WorkspaceReader& reader, const documents::id::EntryId& entry_id) {
    const auto& document = reader.document();
    const auto entry = document.entries.find(entry_id);
    // An unknown entry gives the same answer as one without a next step, so callers can't tell the
    // two apart.
    if (entry == document.entries.end()) {
        return {Missing{}};
    }
    if (const auto& recorded = entry->second.next_action) {
        using Recorded = documents::work::entry::NextActionDocument;
        // There is no catch-all here, so a new kind of recorded step won't compile until it is
        // given a state.
        return orvella::visit(
            orvella::Overloaded{
                [](const Recorded::NewActionDraft&) {
                    return EntryNextActionState{NewActionDraft{}};
                },
                [](const Recorded::NewAction&) { return EntryNextActionState{NewAction{}}; },
                [](const Recorded::Defer&) { return EntryNextActionState{Deferred{}}; },
                [](const Recorded::ExistingUpcoming& upcoming) {
                    return EntryNextActionState{AlreadyDefined{upcoming.occurrence_id}};
                }},
            recorded->value);
    }
    // Nothing recorded: the entry profile works the state out by the rules the task rows show,
    // from the cached work index when the reader has one (building one reads every record).
    const auto index = reader.work_index();
    const auto profile =
        domain::profile::TaskEntryProfile::from_document(document, *index, entry_id, entry->second);
    using State = domain::profile::TaskEntryNextActionStateProfile;
    // Recurring and not-required states arise only on this path. The handlers for named types win
    // over the generic last one, which takes just what is left.
    return orvella::visit(
        orvella::Overloaded{
            [](const State::Missing&) { return EntryNextActionState{Missing{}}; },
            [](const State::AlreadyDefined& defined) {
                return EntryNextActionState{AlreadyDefined{*defined.occurrence.occurrence_id}};
            },
            [](const State::Recurrence&) { return EntryNextActionState{RecurringAction{}}; },
            [](const State::NotRequired&) { return EntryNextActionState{NotRequired{}}; },
            // Only a recorded next step gives these, and that was read above.
            [](const auto&) { return EntryNextActionState{Missing{}}; }},
        profile.next_action_state.value);
}

ActionEditFailure ActionEditFailure::from_domain_error(const domain::error::Error& error) {
    using E = domain::error::Error;
    const auto& held = error.value;
    if (orvella::holds_alternative<E::ActionNotFound>(held)) {
        return {MissingAction{}};
    }
    // Ends in the same failure as the fallback below but carries only the reason; without this
    // branch the message would be the error's full text.
    if (const auto* not_editable = orvella::get_if<E::ActionNotEditable>(&held)) {
        return {InvariantViolation{not_editable->reason}};
    }
    if (orvella::holds_alternative<E::ActionEndBeforeHistory>(held)) {
        return {EndingBeforeCompletedHistory{}};
    }
    // Owner and kind are both passed on, because it is the pair that was refused.
    if (const auto* owner = orvella::get_if<E::ActionOwnerNotAllowed>(&held)) {
        return {UnsupportedOwner{owner->owner, owner->kind}};
    }
    if (orvella::holds_alternative<E::OccurrenceNotFound>(held)) {
        return {MissingOccurrence{}};
    }
    if (orvella::holds_alternative<E::DuplicateOpenAction>(held)) {
        return {DuplicateOpenAction{}};
    }
    return {InvariantViolation{domain::error::to_string(error)}};
}

}  // namespace orvella::workspace_activity::screens::tasks
