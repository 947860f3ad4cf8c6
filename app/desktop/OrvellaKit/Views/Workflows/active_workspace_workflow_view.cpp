/*
 * Turns the open case of the workflow model into the page this stack shows, and into the event
 * that goes out when the person closes it. Applying a model picks the case, makes its view if its
 * slot is null, fills the view and only then brings it to the front. A change of page deletes the
 * views of the other cases and sets their slots back to null, so a slot that is not null means its
 * view is still in the stack. The title is read from whichever view is current, so it is right
 * only after the model has been applied.
 */
#include "app/desktop/OrvellaKit/Views/Workflows/active_workspace_workflow_view.hpp"

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/confirmation_workflow_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/contact_workflow_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/group_workflow_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/journal_workflow_views.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/user_workflow_view.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::workflows {

namespace workflow_events = workspace_activity::workflows;

app::Event active_workspace_event(workflow_events::ActiveWorkspaceWorkflowEvent event) {
    return into(event);
}

// Nests the contact event in the router's Contact case first, so it leaves by the same conversion
// as the other workflows of the workspace.
app::Event active_contact_event(workflow_events::contact::ContactWorkflowEvent event) {
    return active_workspace_event(workflow_events::ActiveWorkspaceWorkflowEvent{
        workflow_events::ActiveWorkspaceWorkflowEvent::Contact{std::move(event)}});
}

std::optional<app::Event> confirmation_close_event(
    const view::components::confirmation::ConfirmationViewModel& confirmation) {
    using Confirmation = view::components::confirmation::ConfirmationViewModel;
    // The two cases that offer a way out name it differently: a review has a cancel command, an
    // unavailable notice has only a dismiss command.
    if (const auto* review = orvella::get_if<Confirmation::Review>(&confirmation.value)) {
        return command_event(review->review->cancel);
    }
    if (const auto* notice = orvella::get_if<Confirmation::Unavailable>(&confirmation.value)) {
        return command_event(notice->unavailable->dismiss);
    }
    // What is left is a change being submitted, which carries a title but no command to send.
    return std::nullopt;
}

// Forms answer with their own cancel command. Confirmations are unwrapped first, because their
// model is either a review or a failure. For example, a ContactDelete in its failure case that
// holds an unavailable notice gives that notice's dismiss event. A new kind of workflow needs a
// branch here as well as in apply, or closing its sheet sends nothing.
std::optional<app::Event> workspace_workflow_close_event(const WorkflowModel& workflow) {
    if (const auto* contact = orvella::get_if<WorkflowModel::Contact>(&workflow.value)) {
        return command_event(contact->workflow->cancel);
    }
    if (const auto* add = orvella::get_if<WorkflowModel::Action>(&workflow.value)) {
        return command_event(add->workflow->cancel);
    }
    if (const auto* edit = orvella::get_if<WorkflowModel::EditAction>(&workflow.value)) {
        return command_event(edit->workflow->cancel);
    }
    if (const auto* user = orvella::get_if<WorkflowModel::User>(&workflow.value)) {
        return command_event(user->workflow->cancel);
    }
    if (const auto* group = orvella::get_if<WorkflowModel::Group>(&workflow.value)) {
        return command_event(group->workflow->cancel);
    }
    if (const auto* record = orvella::get_if<WorkflowModel::RecordInteraction>(&workflow.value)) {
        return command_event(record->workflow->cancel);
    }
    if (const auto* correct = orvella::get_if<WorkflowModel::EditCompletedEntry>(&workflow.value)) {
        return command_event(correct->workflow->cancel);
    }
    if (const auto* deletion = orvella::get_if<WorkflowModel::ContactDelete>(&workflow.value)) {
        // The pair's first half points into the workflow model itself, so it is used at once and
        // not kept. The second half, which tells review from failure, does not matter for closing.
        return confirmation_close_event(*workflow_confirmation(*deletion->workflow).first);
    }
    if (const auto* lifecycle = orvella::get_if<WorkflowModel::ContactLifecycle>(&workflow.value)) {
        return confirmation_close_event(*workflow_confirmation(*lifecycle->workflow).first);
    }
    if (const auto* deletion = orvella::get_if<WorkflowModel::ActionDelete>(&workflow.value)) {
        return confirmation_close_event(*workflow_confirmation(*deletion->workflow).first);
    }
    if (const auto* end = orvella::get_if<WorkflowModel::ActionEnd>(&workflow.value)) {
        return confirmation_close_event(*workflow_confirmation(*end->workflow).first);
    }
    return std::nullopt;
}

// The blank page is added first, which makes it the stack's current page. It is also absent from
// the list of views show_page drops, so there is a page to fall back on for the life of the stack.
ActiveWorkspaceWorkflowView::ActiveWorkspaceWorkflowView(CoreUpdater& updater, QWidget* parent)
    : QStackedWidget(parent), updater_(updater), empty_(new QWidget) {
    addWidget(empty_);
}

// Takes the slot by reference, so the view made here is remembered in the member and found again
// at the next model. The model is applied before the page is switched, so a new view is filled
// before it is seen.
template <class View, class Model>
QWidget* ActiveWorkspaceWorkflowView::shown(View*& view, const Model& model) {
    if (view == nullptr) {
        view = new View(updater_);
        addWidget(view);
    }
    view->apply(model);
    return view;
}

template <class View>
void ActiveWorkspaceWorkflowView::drop_unless_shown(View*& view) {
    // Relies on the new page already being current, since that is the one view it spares. An empty
    // slot is left alone.
    if (view != nullptr && view != currentWidget()) {
        // Taking a view out of the stack does not delete it. The deletion waits for the event
        // loop, so a view that is still handling the event that led here is not destroyed under
        // its own call. The slot is cleared at once, so the next showing makes a new view instead
        // of reaching for the dying one.
        removeWidget(view);
        view->deleteLater();
        view = nullptr;
    }
}

void ActiveWorkspaceWorkflowView::apply(const WorkflowModel& workflow) {
    // Stays the page when no branch matches, so a case without a view shows blank rather than the
    // previous workflow.
    QWidget* page = empty_;
    if (const auto* contact = orvella::get_if<WorkflowModel::Contact>(&workflow.value)) {
        // Made here and not through shown, because this view also needs its identifiers and the
        // route for its events.
        if (contact_ == nullptr) {
            contact_ = new ContactWorkflowView(updater_, ContactWorkflowIdentifiers::active(),
                                               active_contact_event);
            addWidget(contact_);
        }
        contact_->apply(*contact->workflow);
        page = contact_;
    } else if (const auto* user = orvella::get_if<WorkflowModel::User>(&workflow.value)) {
        page = shown(user_, *user->workflow);
    } else if (const auto* group = orvella::get_if<WorkflowModel::Group>(&workflow.value)) {
        page = shown(group_, *group->workflow);
    } else if (const auto* add = orvella::get_if<WorkflowModel::Action>(&workflow.value)) {
        page = show_action(action_, *add->workflow, false);
    } else if (const auto* edit = orvella::get_if<WorkflowModel::EditAction>(&workflow.value)) {
        page = show_action(edit_action_, *edit->workflow, true);
    } else if (const auto* deletion =
                   orvella::get_if<WorkflowModel::ContactDelete>(&workflow.value)) {
        page = show_confirmation(contact_delete_, *deletion->workflow);
    } else if (const auto* lifecycle =
                   orvella::get_if<WorkflowModel::ContactLifecycle>(&workflow.value)) {
        // The root identifier counts only when the view is made; later models reuse the view with
        // the name it has.
        page = show_confirmation(contact_lifecycle_, *lifecycle->workflow,
                                 qid(identifiers::contact_lifecycle::workflow_root));
    } else if (const auto* action_deletion =
                   orvella::get_if<WorkflowModel::ActionDelete>(&workflow.value)) {
        page = show_confirmation(action_delete_, *action_deletion->workflow,
                                 qid(identifiers::action_delete::workflow_root));
    } else if (const auto* end = orvella::get_if<WorkflowModel::ActionEnd>(&workflow.value)) {
        page = show_confirmation(action_end_, *end->workflow);
    } else if (const auto* record =
                   orvella::get_if<WorkflowModel::RecordInteraction>(&workflow.value)) {
        page = shown(record_interaction_, *record->workflow);
    } else if (const auto* correct =
                   orvella::get_if<WorkflowModel::EditCompletedEntry>(&workflow.value)) {
        page = shown(edit_completed_entry_, *correct->workflow);
    }
    show_page(page);
}

void ActiveWorkspaceWorkflowView::clear() {
    show_page(empty_);
}

void ActiveWorkspaceWorkflowView::show_page(QWidget* page) {
    // A new model for the case already shown ends here. Going from Contact to User, user_ is made
    // and filled, becomes current, and contact_ is deleted; a second User model then finds its
    // page current and drops nothing.
    if (currentWidget() != page) {
        // Must come before the drops: done after them, the page just filled would be deleted and
        // the old one kept. Each slot of the class has to be in the list below, or its view would
        // go on counting in the stack's size.
        setCurrentWidget(page);
        // A stack measures every view it holds, so the views of other cases go: the sheet takes
        // the size of the open workflow alone, and a case opened again starts afresh.
        drop_unless_shown(contact_);
        drop_unless_shown(user_);
        drop_unless_shown(group_);
        drop_unless_shown(action_);
        drop_unless_shown(edit_action_);
        drop_unless_shown(contact_delete_);
        drop_unless_shown(contact_lifecycle_);
        drop_unless_shown(action_delete_);
        drop_unless_shown(action_end_);
        drop_unless_shown(record_interaction_);
        drop_unless_shown(edit_completed_entry_);
    }
}

QWidget* ActiveWorkspaceWorkflowView::show_action(ActionWorkflowView*& view,
                                                  const ActionWorkflowModel& model, bool editing) {
    using workflow_events::ActiveWorkspaceWorkflowEvent;
    using workflow_events::action::ActionFormEvent;
    if (view == nullptr) {
        // The flag is captured when the view is made and not looked at again, so a slot must be
        // passed the same value each time: false for action_, true for edit_action_. Both routes
        // carry the same form event and differ only in the workflow case wrapped around it.
        view = new ActionWorkflowView(updater_, [editing](ActionFormEvent event) {
            using Add = workflow_events::action::ActionWorkflowEvent;
            using Edit = workflow_events::action_edit::EditActionWorkflowEvent;
            return editing ? active_workspace_event({ActiveWorkspaceWorkflowEvent::EditAction{
                                 Edit{Edit::Form{std::move(event)}}}})
                           : active_workspace_event({ActiveWorkspaceWorkflowEvent::Action{
                                 Add{Add::Form{std::move(event)}}}});
        });
        addWidget(view);
    }
    view->apply(model);
    return view;
}

template <class Workflow>
QWidget* ActiveWorkspaceWorkflowView::show_confirmation(ConfirmationWorkflowView*& view,
                                                        const Workflow& workflow,
                                                        const QString& root_identifier) {
    if (view == nullptr) {
        view = new ConfirmationWorkflowView(updater_, root_identifier);
        addWidget(view);
    }
    // Picks the review or the failure inside the view, so moving between them does not change this
    // stack's page.
    view->apply(workflow);
    return view;
}

// Compares the current page with each slot in turn. A null slot is skipped, and at most one of the
// others can be the current page.
QString ActiveWorkspaceWorkflowView::title() const {
    if (currentWidget() == contact_ && contact_ != nullptr) {
        return contact_->title();
    }
    for (const auto* action : {action_, edit_action_}) {
        if (action != nullptr && currentWidget() == action) {
            return action->title();
        }
    }
    if (record_interaction_ != nullptr && currentWidget() == record_interaction_) {
        return record_interaction_->title();
    }
    if (edit_completed_entry_ != nullptr && currentWidget() == edit_completed_entry_) {
        return edit_completed_entry_->title();
    }
    for (const auto* confirmation :
         {contact_delete_, contact_lifecycle_, action_delete_, action_end_}) {
        if (confirmation != nullptr && currentWidget() == confirmation) {
            return confirmation->title();
        }
    }
    // The casts give the two views one common type for the list; a null pointer stays null through
    // them.
    for (const FormWorkflowView* form :
         {static_cast<FormWorkflowView*>(user_), static_cast<FormWorkflowView*>(group_)}) {
        if (form != nullptr && currentWidget() == form) {
            return form->title();
        }
    }
    // Reached on the blank page, as after clear.
    return {};
}

}  // namespace orvella::kit::workflows
