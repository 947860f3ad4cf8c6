/*
 * Builds the two views of deleting a contact: the command that opens the deletion, and the modal
 * that follows it. The command asks the reader for the deletion's impact and turns a refusal into
 * a disabled command or none at all. The modal reads the open workflow instead and becomes a
 * confirmation or a failure notice, depending on whether the workflow holds a failure. Both paths
 * translate failures through the same reason function, and their commands carry events wrapped for
 * the root of the model. Nothing is kept between calls.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_delete.hpp"

#include <utility>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/workflows/removal/removal_workflows.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

namespace {

using components::catalog_text;
using components::catalog_text_with;
using components::command::Command;
using components::command::CommandAction;
using components::confirmation::ConfirmationViewModel;
using ::orvella::workspace_activity::workflows::contact_delete::ContactDeleteWorkflow;
using ::orvella::workspace_activity::workflows::contact_delete::ContactDeleteWorkflowEvent;
using ::orvella::workspace_activity::workflows::contact_delete::ContactDeleteWorkflowFailure;
using Reason = ContactDeleteUnavailableReasonViewModel;

// Confirm and Cancel leave here nested three levels deep: the contact delete case, the workflow
// event, then the active workspace event that the root event wraps.
model::Event contact_delete_event(ContactDeleteWorkflowEvent event) {
    using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
    using ::orvella::workspace_activity::workflows::ActiveWorkspaceWorkflowEvent;
    return active_workspace_root_event(ActiveWorkspaceEvent{ActiveWorkspaceEvent::Workflow{
        ActiveWorkspaceWorkflowEvent{ActiveWorkspaceWorkflowEvent::ContactDelete{event}}}});
}

// Plain decimal digits without grouping or locale: 1200 becomes "1200" in every language.
std::string count_text(std::uint64_t count) {
    return std::to_string(count);
}

// Filled by position from four counts, so swapping two of them would still compile and show, say,
// tasks as entries.
ContactDeleteImpactViewModel impact_of(const domain::people::contact::ContactDeleteImpact& impact) {
    return {impact.actions, impact.occurrences, impact.tasks, impact.entries};
}

}  // namespace

// The inner braces fill the ConfirmationReviewText base by position. The names "actions",
// "occurrences", "tasks" and "entries" are the keys handed to the summary text, so they have to
// match what the catalog entry uses.
ContactDeleteReviewText ContactDeleteReviewText::make(localization::Locale locale,
                                                      const ContactDeleteImpactViewModel& impact) {
    return {{catalog_text("active.contact.delete_title", locale),
             catalog_text("active.contact.delete_message", locale),
             catalog_text_with("active.contact.delete_impact_summary", locale,
                               {{"actions", count_text(impact.actions)},
                                {"occurrences", count_text(impact.occurrences)},
                                {"tasks", count_text(impact.tasks)},
                                {"entries", count_text(impact.entries)}}),
             catalog_text("active.contact.delete_confirm", locale),
             catalog_text("active.contact.delete_cancel", locale),
             components::confirmation::ConfirmationCommandRole::Destructive}};
}

ContactDeleteWorkflowViewModel ContactDeleteWorkflowViewModel::make(
    localization::Locale locale, ContactDeleteContactViewModel contact,
    ContactDeleteImpactViewModel impact,
    std::optional<ContactDeleteUnavailableReasonViewModel> reason, model::Event confirm_event,
    model::Event cancel_event) {
    auto text = ContactDeleteReviewText::make(locale, impact);
    // A reason decides the case. The failure keeps just the title, the contact's id and the cancel
    // event; the confirm event, the impact and the other texts are dropped, so the notice offers
    // no way to confirm.
    if (reason) {
        return {Failure{ContactDeleteFailureViewModel{
            components::confirmation::unavailable_confirmation(std::move(text.title), locale,
                                                               std::move(cancel_event)),
            std::move(contact.id), std::move(*reason)}}};
    }
    // The name and group are copied into the subject, not moved, because the whole contact is
    // moved into the result below.
    auto review = components::confirmation::review_confirmation(
        std::move(text),
        {components::confirmation::ConfirmationSubjectViewModel::Contact{
            contact.name, contact.group, std::nullopt}},
        {components::confirmation::ConfirmationInputViewModel::None{}}, std::nullopt,
        {CommandAction::DeleteContact, std::move(confirm_event), true, std::move(cancel_event)});
    return {Confirmation{
        ContactDeleteConfirmationViewModel{std::move(review), std::move(contact), impact}}};
}

ContactDeleteUnavailableReasonViewModel contact_delete_unavailable_reason(
    const ContactDeleteWorkflowFailure& failure) {
    // There is no default label, so a compiler that checks enum switches can point out a new kind;
    // until it gets its own case it would end up as an invariant violation.
    switch (failure.kind) {
        case ContactDeleteWorkflowFailure::Kind::CompletedHistory:
            return {Reason::CompletedHistory{}};
        case ContactDeleteWorkflowFailure::Kind::MissingContact:
            return {Reason::MissingContact{}};
        case ContactDeleteWorkflowFailure::Kind::PlannedNextActionReferenced:
        case ContactDeleteWorkflowFailure::Kind::Other:
            break;
    }
    return {Reason::InvariantViolation{
        ::orvella::workspace_activity::workflows::contact_delete::to_string(failure)}};
}

std::string contact_delete_unavailable_message(const Reason& reason, localization::Locale locale) {
    // A violation's text is returned as it stands and ignores the locale.
    if (const auto* violation = orvella::get_if<Reason::InvariantViolation>(&reason.value)) {
        return violation->reason;
    }
    // With violations handled above, whatever is not completed history is a missing contact and
    // gets the not-found text.
    return catalog_text(orvella::holds_alternative<Reason::CompletedHistory>(reason.value)
                            ? "app_intents.errors.contact_history"
                            : "app_intents.errors.not_found",
                        locale);
}

ContactDeleteWorkflowViewModel contact_delete_workflow_view_model(
    const ContactDeleteWorkflow& workflow, const domain::workspace::WorkspaceReader& reader,
    localization::Locale locale) {
    // The name and group come from the workflow and the group's name from the reader's document,
    // so the contact itself is not looked up here.
    ContactDeleteContactViewModel contact{
        domain_identifiers::ContactIdValue::from(workflow.contact).as_str(), workflow.display_name,
        contact_group::contact_group_view_model(
            workflow.group, domain::workspace::group_name(reader.document(), workflow.group),
            locale)};
    // Stays empty while the workflow has no failure, which makes the call below produce the
    // confirmation.
    std::optional<Reason> reason;
    if (workflow.failure) {
        reason = contact_delete_unavailable_reason(*workflow.failure);
    }
    // The impact shown is the one the workflow holds; it is not computed again from the reader.
    return ContactDeleteWorkflowViewModel::make(
        locale, std::move(contact), impact_of(workflow.impact), std::move(reason),
        contact_delete_event(ContactDeleteWorkflowEvent{ContactDeleteWorkflowEvent::Confirm{}}),
        contact_delete_event(ContactDeleteWorkflowEvent{ContactDeleteWorkflowEvent::Cancel{}}));
}

std::optional<ContactDeleteCommandViewModel> contact_delete_command(
    const domain::workspace::WorkspaceReader& reader,
    const documents::people::individual::IndividualId& individual, localization::Locale locale) {
    using documents::people::individual::IndividualId;
    // Any other kind of individual has no contact id to delete, so it gets no command.
    const auto* contact = orvella::get_if<IndividualId::Contact>(&individual.value);
    if (contact == nullptr) {
        return std::nullopt;
    }
    // Starts out enabled, with the impact and both unavailable fields empty; the outcome of the
    // impact query below fills in one side or the other. The event carries the contact's id, so
    // opening the workflow does not depend on this view.
    ContactDeleteCommandViewModel view{
        Command{
            catalog_text("active.contact.delete", locale), icon::AppIcon::Delete,
            CommandAction::DeleteContact,
            active_workspace_root_event(::orvella::workspace_activity::active::ActiveWorkspaceEvent{
                ::orvella::workspace_activity::active::ActiveWorkspaceEvent::OpenWorkflow{
                    ::orvella::workspace_activity::active::ActiveWorkspaceWorkflowOpen{
                        ::orvella::workspace_activity::active::ActiveWorkspaceWorkflowOpen::
                            DeleteContact{
                                domain_identifiers::ContactIdValue::from(contact->id)}}}}),
            true},
        catalog_text("active.contact.delete_confirmation", locale), std::nullopt, std::nullopt,
        std::nullopt};
    auto impact = reader.contact_delete_impact(contact->id);
    if (impact.has_value()) {
        view.impact = impact_of(impact.value());
        return view;
    }
    // Reached only without an impact, since the error may be read only then; it is moved out
    // because the result is not used again.
    const auto failure = ContactDeleteWorkflowFailure::from_domain_error(std::move(impact).error());
    using Kind = ContactDeleteWorkflowFailure::Kind;
    // A missing contact hides the command here, while the same kind in an open workflow is shown
    // as a failure notice.
    if (failure.kind != Kind::CompletedHistory &&
        failure.kind != Kind::PlannedNextActionReferenced) {
        return std::nullopt;
    }
    view.command.enabled = false;
    // A referenced next action has no reason of its own: it becomes an invariant violation holding
    // the failure's text, and the message below repeats that text. Completed history gets the
    // catalog's text instead.
    view.unavailable_reason = contact_delete_unavailable_reason(failure);
    // Reads the reason set just above, so the two assignments have to stay in this order.
    view.unavailable_message = contact_delete_unavailable_message(*view.unavailable_reason, locale);
    return view;
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
