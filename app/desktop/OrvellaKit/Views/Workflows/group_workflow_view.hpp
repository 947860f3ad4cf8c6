// The form that edits a group's name and context, with Cancel and Save. It scrolls when a long
// context makes it taller than the sheet, and its context grows with its text. Its edits go out
// as group workflow events of the open workflow.
#pragma once

#include <optional>

#include "app/core/view/authenticated/active/ready/workspace_activity/group/group_workflow_view_model.hpp"
#include "app/core/workspace_activity/workflows/group/group_workflow_event.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/form_workflow_view.hpp"

namespace orvella::kit::workflows {

using GroupWorkflowModel =
    view::authenticated::active::ready::workspace_activity::group::GroupWorkflowViewModel;
using GroupEvent = workspace_activity::workflows::group::GroupWorkflowEvent;

// "workspace.group.name.input" or "workspace.group.context.input"; empty for any other field.
QString group_field_identifier(view::components::form::FormFieldId field);
// The group event of a text edit; none for a field the group form does not hold.
std::optional<GroupEvent> group_text_edit(view::components::form::FormFieldId field,
                                          forms::forms::text::content::TextContent content);

class GroupWorkflowView final : public FormWorkflowView {
  public:
    explicit GroupWorkflowView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const GroupWorkflowModel& model);
};

}  // namespace orvella::kit::workflows
