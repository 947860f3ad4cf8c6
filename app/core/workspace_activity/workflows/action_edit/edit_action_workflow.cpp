/*
 * Seeds an action form from a stored occurrence and its action, applies form events to it, and on
 * save turns it into a commit. The set of touched fields ties the steps together: open leaves it
 * empty, form events in update add to it, can_save needs it non-empty, and the save branch
 * consults it for each part of the commit. A save that cannot be built returns the workflow
 * unchanged, so the user's input stays in the form.
 */
#include "app/core/workspace_activity/workflows/action_edit/edit_action_workflow.hpp"

#include <utility>

#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::workflows::action_edit {

namespace {

constexpr const char* kEditActionTarget = "workspace_activity::workflows::action_edit";

using Continuing = EditActionOutcome::Continuing;
using Completing = EditActionOutcome::Completing;
using action::ActionFormEvent;
using documents::work::schedule::Schedule;

// The field an event touches.
EditActionField touched_by(const ActionFormEvent& event) {
    using E = ActionFormEvent;
    // The last case takes in whatever is not listed above it, so a new kind of form event counts
    // as a recurrence edit until it gets its own case. SelectTarget would land there too, but
    // update turns it away before calling this.
    return orvella::visit(
        orvella::Overloaded{[](const E::SelectKind&) { return EditActionField::Kind; },
                            [](const E::EditTitle&) { return EditActionField::Title; },
                            [](const E::EditDate&) { return EditActionField::Date; },
                            [](const E::SelectOwner&) { return EditActionField::Owner; },
                            [](const auto&) { return EditActionField::Recurrence; }},
        event.value);
}

}  // namespace

std::string to_string(const EditActionWorkflowEvent& event) {
    using E = EditActionWorkflowEvent;
    return orvella::visit(
        orvella::Overloaded{
            [](const E::Form& form) { return "form " + action::to_string(form.event); },
            [](const E::Save&) { return std::string("save"); },
            [](const E::Cancel&) { return std::string("cancel"); }},
        event.value);
}

std::optional<EditActionWorkflow> EditActionWorkflow::open(
    const documents::id::OccurrenceId& occurrence,
    const domain::workspace::WorkspaceReader& reader) {
    const auto* stored_occurrence = reader.occurrence(occurrence);
    if (stored_occurrence == nullptr) {
        return std::nullopt;
    }
    const auto* stored = reader.action(stored_occurrence->action_id);
    if (stored == nullptr) {
        return std::nullopt;
    }
    using orvella::commands::individual::IndividualTarget;
    // Anything but a contact target opens the form for the user.
    const auto* contact = orvella::get_if<documents::people::individual::IndividualId::Contact>(
        &stored->target.value);
    auto form = action::ActionForm::blank(
        contact != nullptr ? IndividualTarget{IndividualTarget::Contact{contact->id}}
                           : IndividualTarget{IndividualTarget::User{}});
    form.title.set_content({stored->name, forms::forms::text::content::ContentSource::System});
    // The date comes from the occurrence that was opened, while the recurrence below comes from
    // the action's schedule, so for a series the two can differ.
    form.date.choice = stored_occurrence->date;
    // For a schedule that does not repeat, the recurrence stays as the blank form has it.
    if (const auto* series = orvella::get_if<Schedule::Repeating>(&stored->schedule.value)) {
        form.recurrence.selection = {
            action::RecurrenceSelection::Selected{series->recurrence.repeats}};
        form.recurrence.starting = series->recurrence.starting;
        form.recurrence.ending = series->recurrence.ending;
    }
    form.kind = stored->kind;
    form.owner = stored->owner;
    // The seeding above writes to the form directly and marks nothing, so can_save is false until
    // a form event arrives.
    return EditActionWorkflow{std::move(form), occurrence, {}};
}

bool EditActionWorkflow::can_save(temporal::date::Date today) const {
    return !changed.empty() && form.can_save(today);
}

EditActionOutcome update(EditActionWorkflow workflow, EditActionWorkflowEvent event,
                         temporal::date::Date today) {
    using E = EditActionWorkflowEvent;
    if (auto* form_event = orvella::get_if<E::Form>(&event.value)) {
        // Checked before touched_by, which would otherwise mark the recurrence as changed for this
        // event.
        if (orvella::holds_alternative<ActionFormEvent::SelectTarget>(form_event->event.value)) {
            ORVELLA_LOG_WARN(kEditActionTarget,
                             "action target cannot be changed while editing an action");
            return Continuing::rendering(std::move(workflow));
        }
        // Touching a field marks it, whether or not its value changes.
        workflow.changed.insert(touched_by(form_event->event));
        // A form update can change the owner as a side effect of another field. Comparing before
        // and after catches this: if a kind selection also switches the owner, both Kind and Owner
        // are marked and the commit sends both.
        const auto owner_before = workflow.form.owner;
        workflow.form.update(std::move(form_event->event), today);
        if (workflow.form.owner != owner_before) {
            workflow.changed.insert(EditActionField::Owner);
        }
        return Continuing::rendering(std::move(workflow));
    }
    if (orvella::holds_alternative<E::Cancel>(event.value)) {
        return Completing::rendering(
            EditActionWorkflowTransition{EditActionWorkflowTransition::Cancelled{}});
    }
    // Logged and ignored, because a commit without a touched field would change nothing.
    if (workflow.changed.empty()) {
        ORVELLA_LOG_WARN(kEditActionTarget, "edit action save fired before any field changed");
        return Continuing::rendering(std::move(workflow));
    }
    const auto marked = [&workflow](EditActionField field) {
        return workflow.changed.contains(field);
    };
    // None when the date was not touched, and also when the touched date does not resolve.
    const auto new_date =
        marked(EditActionField::Date) ? workflow.form.date.resolved(today) : std::nullopt;
    // into_commit consumes the form it is called on, so it gets a copy; the failure path below
    // still needs the workflow with its form.
    auto form = workflow.form;
    auto commit = std::move(form).into_commit(today);
    if (!commit) {
        ORVELLA_LOG_WARN(kEditActionTarget, "edit action save fired while the form was invalid");
        return Continuing::rendering(std::move(workflow));
    }
    // Checked even when the title was not touched; an empty result keeps the workflow open.
    auto title = action::ActionTitle{commit->title.as_str()}.into_non_empty();
    if (!title) {
        return Continuing::rendering(std::move(workflow));
    }
    using screens::tasks::ScheduleEdit;
    // An untouched recurrence stays NoChange, which is distinct from OneTime: the latter says that
    // the action no longer repeats.
    ScheduleEdit recurrence{ScheduleEdit::NoChange{}};
    if (marked(EditActionField::Recurrence)) {
        if (const auto* series = orvella::get_if<Schedule::Repeating>(&commit->schedule.value)) {
            // The ending is doubly optional. The outer level is filled here in both cases, so a
            // series without an ending is sent as a present value that holds none, not as an
            // absent one.
            recurrence = {
                ScheduleEdit::Repeating{series->recurrence.starting, series->recurrence.repeats,
                                        std::optional<std::optional<temporal::date::Date>>(
                                            std::in_place, series->recurrence.ending)}};
        } else {
            recurrence = {ScheduleEdit::OneTime{}};
        }
    }
    using Kinds = documents::OperationValue<documents::work::action_kind::ActionKind>;
    using Owners = documents::OperationValue<documents::work::action_kind::Owner>;
    using Titles = documents::OperationValue<primitives::string::NonEmptyString>;
    // Untouched fields go out as default-built operation values. If just the title was edited, the
    // commit holds the changed title, no date, default kind and owner, and NoChange for the
    // recurrence.
    return Completing::rendering(EditActionWorkflowTransition{EditActionWorkflowTransition::Saved{
        std::make_unique<screens::tasks::ActionEditCommit>(screens::tasks::ActionEditCommit{
            workflow.occurrence,
            marked(EditActionField::Title) ? Titles::changed(std::move(*title)) : Titles(),
            new_date, marked(EditActionField::Kind) ? Kinds::changed(commit->kind) : Kinds(),
            marked(EditActionField::Owner) ? Owners::changed(commit->owner) : Owners(),
            std::move(recurrence)})}});
}

}  // namespace orvella::workspace_activity::workflows::action_edit
