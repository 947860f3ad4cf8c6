/*
 * Lets the journal fields of an already completed entry be corrected. open seeds a form from the
 * stored entry and keeps the stored values as baselines, and update applies form edits until a
 * cancel or save. A save passes only if no failure is held, the form resolves and something
 * differs from the baselines. It then yields an attempt with a draft and writes nothing itself.
 */
#include "app/core/workspace_activity/workflows/edit_completed_entry/edit_completed_entry_workflow.hpp"

#include <utility>

#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::workflows::edit_completed_entry {

namespace {

constexpr const char* kCorrectionTarget = "workspace_activity::workflows::edit_completed_entry";

using Continuing = EditCompletedEntryOutcome::Continuing;
using Completing = EditCompletedEntryOutcome::Completing;

// Missing text stays nullopt, so the baseline can be compared with what the form resolves to.
std::optional<primitives::string::NonEmptyString> baseline(
    const std::optional<documents::SharedText>& text) {
    return text ? primitives::string::NonEmptyString::from_optional(*text) : std::nullopt;
}

// Unchanged only when every stored value is there and equal to the resolved one.
bool changes(const EditCompletedEntryWorkflow& workflow,
             const journal_entry_form::ResolvedJournal& resolved) {
    // An absent baseline differs from any present value, so filling in comments that were never
    // stored counts as a change.
    return workflow.observations_baseline != resolved.observations ||
           workflow.comments_baseline != resolved.comments ||
           workflow.sentiment_baseline != resolved.sentiment;
}

}  // namespace

std::string to_string(const EditCompletedEntryWorkflowEvent& event) {
    using E = EditCompletedEntryWorkflowEvent;
    return orvella::visit(
        orvella::Overloaded{
            [](const E::Form& form) { return "form " + journal_entry_form::to_string(form.event); },
            [](const E::Save&) { return std::string("save"); },
            [](const E::Cancel&) { return std::string("cancel"); }},
        event.value);
}

// Gives nullopt both for an unknown entry and for one without a completion time.
std::optional<EditCompletedEntryWorkflow> EditCompletedEntryWorkflow::open(
    const documents::id::EntryId& entry, const domain::workspace::WorkspaceReader& reader) {
    const auto stored = reader.entry(entry);
    if (!stored || !stored->completed_at) {
        return std::nullopt;
    }
    const auto& document = *stored->document;
    // Missing text becomes an empty field in the form but stays absent in the baseline.
    return EditCompletedEntryWorkflow{
        journal_entry_form::JournalEntryForm::seeded(
            std::string(documents::view_or_empty(document.observations)), document.sentiment,
            std::string(documents::view_or_empty(document.comments))),
        baseline(document.observations),
        baseline(document.comments),
        document.sentiment,
        entry,
        std::nullopt};
}

// Tests the same three conditions as the save path in update, so change both together. There they
// are separate, so each refusal logs its own reason.
bool EditCompletedEntryWorkflow::can_save() const {
    if (failure) {
        return false;
    }
    const auto resolved = form.resolve();
    return resolved && changes(*this, *resolved);
}

EditCompletedEntryOutcome update(EditCompletedEntryWorkflow workflow,
                                 EditCompletedEntryWorkflowEvent event) {
    using E = EditCompletedEntryWorkflowEvent;
    // Edits are still accepted after a failure but don't clear it, so saving stays blocked for the
    // rest of this workflow.
    if (auto* form_event = orvella::get_if<E::Form>(&event.value)) {
        workflow.form.update(std::move(form_event->event));
        return Continuing::rendering(std::move(workflow));
    }
    if (orvella::holds_alternative<E::Cancel>(event.value)) {
        return Completing::rendering(EditCompletedEntryWorkflowTransition{
            EditCompletedEntryWorkflowTransition::Cancelled{}});
    }
    if (workflow.failure) {
        ORVELLA_LOG_WARN(kCorrectionTarget,
                         "completed-entry correction save fired after terminal refusal");
        return Continuing::rendering(std::move(workflow));
    }
    auto resolved = workflow.form.resolve();
    if (!resolved) {
        ORVELLA_LOG_WARN(kCorrectionTarget,
                         "completed-entry correction save fired while the form was invalid");
        return Continuing::rendering(std::move(workflow));
    }
    // This comparison must come before the draft, which moves the texts out of resolved.
    if (!changes(workflow, *resolved)) {
        ORVELLA_LOG_WARN(kCorrectionTarget,
                         "completed-entry correction save fired without a valid change");
        return Continuing::rendering(std::move(workflow));
    }
    namespace work_entry = domain::work::entry;
    using Text = documents::OperationValue<work_entry::OptionalText>;
    // All three fields are marked changed even if only one differs: correcting just the comments
    // also sends the observations and sentiment as resolved. The next action is marked unchanged,
    // as this form doesn't edit it.
    work_entry::EntryDraft draft{
        Text::changed(std::move(resolved->observations)),
        documents::OperationValue<std::optional<work_entry::Sentiment>>::changed(
            resolved->sentiment),
        Text::changed(std::move(resolved->comments)),
        documents::OperationValue<std::optional<work_entry::NextActionDraft>>::unchanged()};
    return Completing::rendering(EditCompletedEntryWorkflowTransition{
        EditCompletedEntryWorkflowTransition::Saved{std::make_unique<EditCompletedEntryAttempt>(
            EditCompletedEntryAttempt{std::move(workflow), std::move(draft)})}});
}

}  // namespace orvella::workspace_activity::workflows::edit_completed_entry
