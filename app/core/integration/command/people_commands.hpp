// integration::command::people: the commands that change the user, a group or a contact, or end
// onboarding, each by replaying the windows' form with the request's values and committing it
// as the windows do.
#pragma once

#include "app/core/commands/request/people_payloads.hpp"
#include "app/core/integration/command/progress.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"

namespace orvella::integration::command::people {

using workspace_activity::WorkspaceStore;

// Answered with the user as changed; a new picture is stored afterwards.
CommandProgress update_user(const commands::update_user::UserEdit& edit, WorkspaceStore& store);

CommandProgress update_group(const commands::update_group::GroupEdit& edit, WorkspaceStore& store);

// The contact's form opened empty in the request's group.
CommandProgress add_contact(const commands::add_contact::ContactAdd& add, WorkspaceStore& store);

CommandProgress update_contact(const commands::update_contact::ContactEdit& edit,
                               WorkspaceStore& store);

// The onboarding review finished with the request's group contexts and check-in date.
CommandProgress complete_onboarding(
    const commands::complete_onboarding::OnboardingCompletion& completion, WorkspaceStore& store,
    localization::Locale locale);

}  // namespace orvella::integration::command::people
