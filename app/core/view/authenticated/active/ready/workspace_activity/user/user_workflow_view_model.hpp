// The workflow that edits the user's own profile, as the shell draws it: first name, last name
// and context, the avatar editor under them, and the save and cancel commands.
#pragma once

#include <string>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/form/form.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::workflows::user {
struct UserWorkflow;
}  // namespace orvella::workspace_activity::workflows::user

namespace orvella::view::authenticated::active::ready::workspace_activity::user {

struct UserWorkflowViewModel {
    std::string title;
    components::form::FormViewModel form;
    // Enabled exactly when the workflow can save.
    components::command::Command save;
    // Always enabled.
    components::command::Command cancel;
    friend bool operator==(const UserWorkflowViewModel&, const UserWorkflowViewModel&) = default;
};

// `avatar` is the user's saved avatar status; the editor shows it until a change is picked.
UserWorkflowViewModel user_workflow_view_model(
    const ::orvella::workspace_activity::workflows::user::UserWorkflow& workflow,
    const avatar::AvatarStatusViewModel& avatar, localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::user

ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::workspace_activity::user::UserWorkflowViewModel);
