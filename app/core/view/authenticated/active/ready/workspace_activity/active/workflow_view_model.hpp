// The one workflow open over the active workspace, as the case of its kind.
#pragma once

#include <memory>

#include "app/core/localization/locale.hpp"
#include "lib/temporal/date.hpp"

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::domain::profile {
struct WorkspaceProfile;
}  // namespace orvella::domain::profile

namespace orvella::workspace_activity::workflows {
struct WorkspaceActivityWorkflow;
}  // namespace orvella::workspace_activity::workflows

namespace orvella::view::authenticated::active::ready::avatar {
struct WorkspaceAvatarStatuses;
}  // namespace orvella::view::authenticated::active::ready::avatar

namespace orvella::view::authenticated::active::ready::workspace_activity {
struct WorkspaceActivityWorkflowViewModel;
}  // namespace orvella::view::authenticated::active::ready::workspace_activity

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

// Adding and editing a contact both give the contact case; editing one shows its saved avatar.
// `people` is the snapshot of the people the recipient choices list (see
// action_workflow_view_model).
WorkspaceActivityWorkflowViewModel active_workflow_view_model(
    const ::orvella::workspace_activity::workflows::WorkspaceActivityWorkflow& workflow,
    const domain::workspace::WorkspaceReader& reader,
    const avatar::WorkspaceAvatarStatuses& avatars, temporal::date::Date today,
    localization::Locale locale,
    const std::shared_ptr<const domain::profile::WorkspaceProfile>& people = nullptr);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
