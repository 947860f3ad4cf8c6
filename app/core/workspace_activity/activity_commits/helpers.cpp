/*
 * Translates what a command or a user's choice names into domain values, reading the workspace
 * where the choice alone is not enough. Nothing is written to the workspace here; the drafts are
 * returned for the caller to use.
 */
#include "app/core/workspace_activity/activity_commits/helpers.hpp"

#include <utility>

#include "app/core/workspace_activity/workflows/action/action_form.hpp"

namespace orvella::workspace_activity::activity_commits {

documents::people::individual::IndividualId individual_target(
    const orvella::commands::individual::IndividualTarget& target) {
    using documents::people::individual::IndividualId;
    // Only a contact is tested for; any other target is taken as the user, so a further kind of
    // target would need its own branch.
    if (const auto* contact =
            orvella::get_if<orvella::commands::individual::IndividualTarget::Contact>(
                &target.value)) {
        return IndividualId::contact(contact->id);
    }
    return IndividualId::user();
}

domain::work::entry::NextActionDraft entry_next_action_from_commit(
    const commands::entry::NextActionChoice::Defer& defer) {
    return {domain::work::entry::NextActionDraft::Defer{defer.date}};
}

Result<domain::work::entry::NextActionDraft, domain::error::Error> entry_next_action_from_commit(
    const domain::workspace::WorkspaceReader& reader, const documents::id::EntryId& entry,
    const commands::entry::NextActionChoice::Event& event) {
    const auto stored = reader.entry(entry);
    if (!stored) {
        return Unexpected(domain::error::Error::missing("entry"));
    }
    // The entry can be present while its occurrence is not, and the draft needs the occurrence's
    // target, kind and owner, so this gap has its own error.
    const auto* occurrence = reader.occurrence(stored->document->occurrence_id);
    if (occurrence == nullptr) {
        return Unexpected(domain::error::Error::missing("entry occurrence"));
    }
    // The event name goes through the same title type as the action form, and a name it refuses
    // ends the call with that error.
    auto title = workflows::action::ActionTitle{event.name}.into_non_empty();
    if (!title) {
        return Unexpected(domain::error::Error(std::move(title).error()));
    }
    documents::work::action::NextActionDraftDocument draft{
        occurrence->target, occurrence->kind, std::move(*title).into_string(),
        documents::work::schedule::Schedule{
            documents::work::schedule::Schedule::OneTime{event.date}},
        occurrence->owner};
    return domain::work::entry::NextActionDraft{
        domain::work::entry::NextActionDraft::NewAction{std::move(draft)}};
}

}  // namespace orvella::workspace_activity::activity_commits
