// The form that adds or edits a contact: the core's form (names, context, group, the next step
// and, when editing, the avatar) with Cancel and Save under it. Edits of free content become
// contact events, put on their way by the caller's `event` function, so the same view serves the
// active workspace and the onboarding people step with their own identifiers. Return in a
// single-line field saves while the core allows saving; so does Save. Between 512 and 544 wide.
#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_workflow_view_model.hpp"
#include "app/core/workspace_activity/workflows/contact/contact_workflow_event.hpp"
#include "app/desktop/OrvellaKit/Components/avatar_editor_view.hpp"
#include "app/desktop/OrvellaKit/Components/command_button.hpp"
#include "app/desktop/OrvellaKit/Components/form_view.hpp"

namespace orvella::kit::workflows {

using ContactWorkflowModel =
    view::authenticated::active::ready::workspace_activity::contact::ContactWorkflowViewModel;
using ContactEvent = workspace_activity::workflows::contact::ContactWorkflowEvent;

struct ContactWorkflowIdentifiers {
    QString workflow_root;
    AvatarEditorIdentifiers avatar_editor;
    QString context_input;
    QString first_name_input;
    QString last_name_input;
    QString group_choice;
    QString next_action_choice;
    QString next_action_event_input;
    QString next_action_date_picker;
    QString cancel_button;
    QString save_button;

    // The contact form of the active workspace ("workspace.contact.…").
    static const ContactWorkflowIdentifiers& active();
    // The contact form of the onboarding people step ("onboarding.people.contact.…").
    static const ContactWorkflowIdentifiers& onboarding();
};

// The identifier of a field of the contact form; empty for a field it does not hold.
QString contact_field_identifier(const ContactWorkflowIdentifiers& identifiers,
                                 view::components::form::FormFieldId field);
// The contact event of an edit of free content in the contact form; none for a field it does not
// hold.
std::optional<ContactEvent> contact_text_edit(view::components::form::FormFieldId field,
                                              forms::forms::text::content::TextContent content);

class ContactWorkflowView final : public QWidget {
  public:
    using Route = std::function<app::Event(ContactEvent)>;

    ContactWorkflowView(CoreUpdater& updater, ContactWorkflowIdentifiers identifiers, Route event,
                        QWidget* parent = nullptr);
    void apply(const ContactWorkflowModel& model);
    // The view shows a new workflow: its form is untouched again.
    void start_afresh() { form_->start_afresh(); }
    const QString& title() const { return title_; }

  private:
    CoreUpdater& updater_;
    QString title_;
    FormView* form_;
    CommandButton* cancel_;
    CommandButton* save_;
};

}  // namespace orvella::kit::workflows
