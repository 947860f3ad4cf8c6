/*
 * Turns the state of a contact lifecycle workflow into what the shell shows: a review to confirm,
 * or a notice of refusal. The direction comes from whether the workflow holds a next action, and
 * it steers the texts, the command role, the input and the handling of a failure. The impact is
 * converted first, since the review text is written from it, and both are moved into the result at
 * the end. Editing, cancelling and confirming travel back as workflow events through one shared
 * wrapper.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle_workflow.hpp"

#include <string>
#include <utility>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/contact_lifecycle.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/next_action_form/next_action_form.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/workflows/contact_lifecycle/contact_lifecycle_workflow.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

namespace {

namespace flows = ::orvella::workspace_activity::workflows;
namespace confirmation = components::confirmation;
using components::command::CommandAction;
using flows::contact_lifecycle::ContactLifecycleImpact;
using flows::contact_lifecycle::ContactLifecycleWorkflow;
using flows::contact_lifecycle::ContactLifecycleWorkflowEvent;
using flows::contact_lifecycle::ContactLifecycleWorkflowFailure;
using LifecycleReason = ContactLifecycleUnavailableReasonViewModel;

// Wraps a workflow event in each enclosing layer, from the workflow event through the active
// workspace event to the root event. Edit, cancel and confirm all pass through here, so they reach
// the same workflow by the same route.
model::Event lifecycle_event(ContactLifecycleWorkflowEvent event) {
    using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
    return active_workspace_root_event(
        ActiveWorkspaceEvent{ActiveWorkspaceEvent::Workflow{flows::ActiveWorkspaceWorkflowEvent{
            flows::ActiveWorkspaceWorkflowEvent::ContactLifecycle{std::move(event)}}}});
}

std::string lifecycle_impact_summary(localization::Locale locale,
                                     const ContactLifecycleImpactViewModel& impact) {
    using components::catalog_text_with;
    using View = ContactLifecycleImpactViewModel;
    // Counts become plain digits whatever the locale: 1200 is written "1200", without a grouping
    // mark.
    const auto count = [](std::uint64_t value) { return std::to_string(value); };
    if (const auto* activate = orvella::get_if<View::Activate>(&impact.value)) {
        return catalog_text_with("active.contact.lifecycle_activate_impact_summary", locale,
                                 {{"tasks", count(activate->impact.tasks)}});
    }
    // With Activate ruled out above, Deactivate is the one case left in the two-case variant, so
    // this get cannot miss. A third case would need its own branch before this line.
    const auto& deactivate = orvella::get<View::Deactivate>(impact.value).impact;
    return catalog_text_with("active.contact.lifecycle_deactivate_impact_summary", locale,
                             {{"deleted_actions", count(deactivate.deleted_actions)},
                              {"ended_actions", count(deactivate.ended_actions)},
                              {"occurrences", count(deactivate.occurrences)},
                              {"tasks", count(deactivate.tasks)},
                              {"entries", count(deactivate.entries)},
                              {"preserved", count(deactivate.completed_entries_preserved)}});
}

ContactLifecycleImpactViewModel lifecycle_impact_of(const ContactLifecycleImpact& impact) {
    using View = ContactLifecycleImpactViewModel;
    return orvella::visit(
        orvella::Overloaded{
            [](const ContactLifecycleImpact::Deactivate& deactivate) {
                // The values below are matched to the view model by position, not by name. All six
                // target fields have the same type, so swapping two of them would still compile
                // and would show a count under the wrong heading.
                const auto& preview = deactivate.preview;
                return View{View::Deactivate{{preview.deleted_actions, preview.ended_actions,
                                              preview.occurrences, preview.tasks, preview.entries,
                                              preview.completed_entries_preserved}}};
            },
            [](const ContactLifecycleImpact::Activate& activate) {
                // Activation carries a single count, the tasks it would create; there is nothing
                // to end or delete in this direction.
                return View{View::Activate{{activate.preview.tasks}}};
            }},
        impact.value);
}

// The activation's next step, one section whose edits go to the lifecycle confirmation.
components::form::FormViewModel activation_next_action_form(
    const flows::next_action_form::NextActionForm& form, temporal::date::Date today,
    localization::Locale locale) {
    return next_action_form::next_action_section(
        form,
        [](flows::next_action_form::NextActionFormEvent event) {
            return lifecycle_event(
                {ContactLifecycleWorkflowEvent::EditNextAction{std::move(event)}});
        },
        today, locale);
}

}  // namespace

ContactLifecycleReviewText ContactLifecycleReviewText::make(
    localization::Locale locale, bool activating, const ContactLifecycleImpactViewModel& impact) {
    using components::catalog_text;
    // The inner braces fill the ConfirmationReviewText base, as this type adds no fields of its
    // own. The order is title, message, impact summary, confirm label, cancel label and role.
    return {
        {catalog_text(activating ? "active.contact.lifecycle_activate_title"
                                 : "active.contact.lifecycle_deactivate_title",
                      locale),
         catalog_text(activating ? "active.contact.lifecycle_activate_message"
                                 : "active.contact.lifecycle_deactivate_message",
                      locale),
         lifecycle_impact_summary(locale, impact),
         catalog_text(activating ? "active.contact.make_active" : "active.contact.make_inactive",
                      locale),
         catalog_text("active.contact.lifecycle_cancel", locale),
         activating ? confirmation::ConfirmationCommandRole::Standard
                    : confirmation::ConfirmationCommandRole::Destructive}};
}

ContactLifecycleUnavailableReasonViewModel contact_lifecycle_unavailable_reason(
    const ContactLifecycleWorkflowFailure& failure) {
    using F = ContactLifecycleWorkflowFailure;
    if (orvella::holds_alternative<F::AlreadyInactive>(failure.value)) {
        return {LifecycleReason::AlreadyInactive{}};
    }
    if (orvella::holds_alternative<F::AlreadyActive>(failure.value)) {
        return {LifecycleReason::AlreadyActive{}};
    }
    if (orvella::holds_alternative<F::MissingContact>(failure.value)) {
        return {LifecycleReason::MissingContact{}};
    }
    // Everything not matched above ends here, including a failure case added later, which would be
    // reported as an invariant violation carrying its own text until it gets a branch and a reason
    // type.
    return {LifecycleReason::InvariantViolation{flows::contact_lifecycle::to_string(failure)}};
}

ContactLifecycleWorkflowViewModel contact_lifecycle_workflow_view_model(
    const ContactLifecycleWorkflow& workflow, const domain::workspace::WorkspaceReader& reader,
    temporal::date::Date today, localization::Locale locale) {
    // The presence of a next action is the only sign of direction used here. It also guards the
    // dereference of `next_action` further down, so the two must stay tied.
    const bool activating = workflow.next_action.has_value();
    const auto change =
        activating ? ContactLifecycleChange::MakeActive : ContactLifecycleChange::MakeInactive;
    // Kept non-const because the label is moved out below. The value is read before that move, as
    // braced initializers are evaluated from left to right.
    auto lifecycle = sidebar::contact_lifecycle_value(workflow.contact.lifecycle, locale);
    ContactLifecycleContactViewModel contact{
        domain_identifiers::ContactIdValue::from(workflow.contact.id).as_str(),
        workflow.contact.name,
        contact_group::contact_group_view_model(
            workflow.contact.group,
            domain::workspace::group_name(reader.document(), workflow.contact.group), locale),
        lifecycle.value == documents::people::contact::ContactLifecycle::Inactive
            ? ContactLifecycleViewModel::Inactive
            : ContactLifecycleViewModel::Active,
        std::move(lifecycle.label)};
    auto impact = lifecycle_impact_of(workflow.impact);
    // Made before the failure check because a refused deactivation still uses the title; the rest
    // of the text is then dropped. It must also come before `impact` is moved into the result.
    auto text = ContactLifecycleReviewText::make(locale, activating, impact);
    const auto cancel = [] { return lifecycle_event({ContactLifecycleWorkflowEvent::Cancel{}}); };
    // Only a refused deactivation leaves early. Its notice can be cancelled but offers no confirm
    // event, and of the contact it keeps just the id. A refused activation continues to the
    // review, so the next-step form stays on screen and can still be edited.
    if (workflow.failure && !activating) {
        return {ContactLifecycleWorkflowViewModel::Failure{ContactLifecycleFailureViewModel{
            confirmation::unavailable_confirmation(std::move(text.title), locale, cancel()),
            std::move(contact.id), change,
            contact_lifecycle_unavailable_reason(*workflow.failure)}}};
    }
    // A deactivation keeps this None, as it asks the user for nothing; an activation replaces it
    // with the next-step form.
    confirmation::ConfirmationInputViewModel input{
        confirmation::ConfirmationInputViewModel::None{}};
    std::optional<std::string> failure_message;
    if (activating) {
        input = {confirmation::ConfirmationInputViewModel::NextAction{
            activation_next_action_form(*workflow.next_action, today, locale)}};
        // The message is one general text for any activation failure; the specific reason is
        // worked out only for the deactivation notice.
        if (workflow.failure) {
            failure_message = components::catalog_text("active.workflow.unavailable", locale);
        }
    }
    // The name, group and label are copied into the subject because the whole contact is moved
    // into the result afterwards. Whether confirming is allowed is asked of the workflow for the
    // same `today` that the next-step form was built with, so the form and the button judge the
    // same day.
    auto review = confirmation::review_confirmation(
        std::move(text),
        {confirmation::ConfirmationSubjectViewModel::Contact{contact.name, contact.group,
                                                             contact.lifecycle_label}},
        std::move(input), std::move(failure_message),
        {activating ? CommandAction::ActivateContact : CommandAction::DeactivateContact,
         lifecycle_event({ContactLifecycleWorkflowEvent::Confirm{}}), workflow.can_confirm(today),
         cancel()});
    return {ContactLifecycleWorkflowViewModel::Confirmation{ContactLifecycleConfirmationViewModel{
        std::move(review), change, std::move(contact), std::move(impact)}}};
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
