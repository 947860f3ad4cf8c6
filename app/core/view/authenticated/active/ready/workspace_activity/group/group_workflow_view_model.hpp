// The workflow that edits a group's name and context, as the shell draws it: the two fields, the
// name's error once a save found it taken by another group, and the save and cancel commands.
#pragma once

#include <string>

#include "app/core/localization/locale.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/form/form.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::workflows::group {
struct GroupWorkflow;
}  // namespace orvella::workspace_activity::workflows::group

namespace orvella::view::authenticated::active::ready::workspace_activity::group {

struct GroupWorkflowViewModel {
    std::string title;
    components::form::FormViewModel form;
    // Enabled exactly when the workflow can save, a name taken by another group included.
    components::command::Command save;
    // Always enabled.
    components::command::Command cancel;
    friend bool operator==(const GroupWorkflowViewModel&, const GroupWorkflowViewModel&) = default;
};

GroupWorkflowViewModel group_workflow_view_model(
    const ::orvella::workspace_activity::workflows::group::GroupWorkflow& workflow,
    localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::group

ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::workspace_activity::group::GroupWorkflowViewModel);
