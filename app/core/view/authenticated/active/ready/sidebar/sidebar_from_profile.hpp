// Builds the sidebar once per render from the workspace profile, the sidebar's filter and search
// text, and what the caller lets the sidebar do, with the contact rows kept since earlier renders.
#pragma once

#include <optional>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_view_model.hpp"
#include "app/core/workspace_activity/active/active_workspace.hpp"

namespace orvella::domain::profile {
struct WorkspaceProfile;
}  // namespace orvella::domain::profile

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::workspace_activity::activity {
struct SidebarContactsFilter;
}  // namespace orvella::workspace_activity::activity

namespace orvella::view::authenticated::active::ready::avatar {
struct WorkspaceAvatarStatuses;
}  // namespace orvella::view::authenticated::active::ready::avatar

namespace orvella::view::authenticated::active::ready::sidebar {

class SidebarRowMemo;

// What the sidebar may do at this render.
struct SidebarInteractionState {
    std::optional<Command> add_contact;
    Command account;
    // Every command of the tiles, rows and sections carries it as its enabled flag: true exactly
    // when no workflow is open.
    bool interactive = false;
    std::optional<SidebarSelectionViewModel> selection;
    // The active workspace's; absent during onboarding.
    std::optional<::orvella::workspace_activity::active::MoveCandidate> move_candidate;
};

// The filter picks the contacts of `profile` and their page; `search` is the search field as
// typed. `rows` keeps the contact rows between renders of the same workspace.
SidebarViewModel sidebar_view_model_from_profile(
    const domain::profile::WorkspaceProfile& profile,
    const domain::workspace::WorkspaceReader& reader,
    const ::orvella::workspace_activity::activity::SidebarContactsFilter& filter,
    const forms::forms::text::content::TextContent& search,
    const avatar::WorkspaceAvatarStatuses& avatars, SidebarStatusViewModel status,
    SidebarInteractionState interaction, localization::Locale locale, SidebarRowMemo& rows);

}  // namespace orvella::view::authenticated::active::ready::sidebar
