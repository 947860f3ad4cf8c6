// The form in which the user edits their own profile: first and last name, context and avatar,
// with Cancel and Save. Its edits go out as user workflow events of the open workflow.
#pragma once

#include <optional>

#include "app/core/view/authenticated/active/ready/workspace_activity/user/user_workflow_view_model.hpp"
#include "app/core/workspace_activity/workflows/user/user_workflow_event.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/form_workflow_view.hpp"

namespace orvella::kit::workflows {

using UserWorkflowModel =
    view::authenticated::active::ready::workspace_activity::user::UserWorkflowViewModel;
using UserEvent = workspace_activity::workflows::user::UserWorkflowEvent;

// "workspace.user.first.input", …; the avatar field by its preview; empty for a field the user
// form does not hold.
QString user_field_identifier(view::components::form::FormFieldId field);
// The user event of a text edit; none for a field the user form does not hold.
std::optional<UserEvent> user_text_edit(view::components::form::FormFieldId field,
                                        forms::forms::text::content::TextContent content);

class UserWorkflowView final : public FormWorkflowView {
  public:
    explicit UserWorkflowView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const UserWorkflowModel& model);
};

}  // namespace orvella::kit::workflows
