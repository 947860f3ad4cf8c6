// The commands of the opened workspace's sidebar and menus, sent back to the ready model: each
// takes the workspace where its label says, and an open workflow disables what would leave it.
#include <gtest/gtest.h>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/model/testing/ready_event.hpp"
#include "app/core/model/testing/ready_harness.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/view/commands/navigation_menu.hpp"
#include "app/core/view/commands/screen_menu.hpp"

namespace orvella::view::authenticated::active::ready {
namespace {

namespace model_ready = model::initialized::authenticated::active::ready;
namespace screens = ::orvella::workspace_activity::screens;
using model_ready::testing::harness_workspace;
using model_ready::testing::ready_part;
using model_ready::testing::ReadyHarness;
using workspace_activity::active::ActiveWorkspaceViewModel;

// Unwraps the command's event and hands it to the imported overload of the same name. The command
// must carry an event, because the pointer is followed without a check.
model_ready::ReadyActiveModelEvent ready_part(const components::command::Command& command) {
    return ready_part(*command.event);
}

// Renders the workspace from the harness as it stands now. The result doesn't follow later events,
// so the tests call this again before they check what an event has changed.
ReadyWorkspaceViewModel workspace_of(ReadyHarness& harness) {
    const auto& device =
        orvella::get<api::client::ClientSnapshot::Active>(harness.snapshot().value);
    return ready_workspace_view_model(harness.model(), {}, harness.snapshot(), *device.account,
                                      true, localization::Locale::English)
        .value();
}

// The reference points into the workspace passed in, which must stay alive while it is used. The
// activity must be in its Active alternative.
const ActiveWorkspaceViewModel& active_of(const ReadyWorkspaceViewModel& workspace) {
    return *orvella::get<workspace_activity::WorkspaceActivityViewModel::Active>(
                workspace.activity.value)
                .workspace;
}

// The reader comes from the harness's current document, but the sidebar and screen come from the
// workspace argument. Render the workspace again after an event and before this call, so that both
// describe the same state.
commands::NavigationCommandsViewModel navigation_of(ReadyHarness& harness,
                                                    const ReadyWorkspaceViewModel& workspace) {
    const domain::workspace::WorkspaceReader reader(harness.model().conductor().document().cache());
    return commands::navigation_menu(workspace.sidebar, active_of(workspace), &reader, "en");
}

// Names the top of the navigation stack as text, for instance "group guide" or "individual user".
std::string shown(const ReadyHarness& harness) {
    return to_string(harness.model().activity().active()->navigation.screens.back());
}

TEST(ReadyMenuEvents, EachCommandTakesTheWorkspaceWhereItSays) {
    ReadyHarness harness(harness_workspace(true));
    auto workspace = workspace_of(harness);
    auto navigation = navigation_of(harness, workspace);
    ASSERT_EQ(navigation.contacts.size(), 1U);
    EXPECT_EQ(navigation.contacts[0]->label, "Grace Hopper");
    ASSERT_EQ(navigation.groups.size(), 4U);

    // The four moves below all use the menu rendered at the start. Each command's event names its
    // own destination, so it still works after the screen has changed.
    harness.ready(ready_part(*navigation.contacts[0]));
    EXPECT_TRUE(shown(harness).starts_with("individual ")) << shown(harness);
    // The user's own screen also begins with "individual ", so this second check is what shows
    // that the contact was opened.
    EXPECT_NE(shown(harness), "individual user");
    harness.ready(ready_part(navigation.groups[2]));
    EXPECT_EQ(shown(harness), "group guide");
    harness.ready(ready_part(navigation.user));
    EXPECT_EQ(shown(harness), "individual user");
    harness.ready(ready_part(navigation.tasks));
    EXPECT_EQ(shown(harness), "tasks");
    // After four moves the stack holds a single screen, so the menu's tasks command leaves nothing
    // beneath it to go back to.
    EXPECT_EQ(harness.model().activity().active()->navigation.screens.size(), 1U);

    workspace = workspace_of(harness);
    ASSERT_TRUE(workspace.sidebar.user.account.enabled);
    harness.ready(ready_part(workspace.sidebar.user.account));
    EXPECT_EQ(shown(harness), "account");

    workspace = workspace_of(harness);
    ASSERT_TRUE(workspace.sidebar.add_contact && workspace.sidebar.add_contact->enabled);
    // Adding a contact starts a workflow on the active workspace, which is checked through the
    // workflow field and not through the screen name.
    harness.ready(ready_part(*workspace.sidebar.add_contact));
    ASSERT_TRUE(harness.model().activity().active()->workflow.has_value());

    // With the contact form open nothing offers to leave it.
    workspace = workspace_of(harness);
    // The menu is built again as well, since the earlier one still holds the commands as they were
    // before the form opened.
    navigation = navigation_of(harness, workspace);
    EXPECT_FALSE(workspace.sidebar.add_contact->enabled || workspace.sidebar.user.account.enabled);
    // The entries remain in the menu and are merely disabled, whereas the screen commands checked
    // below are absent altogether.
    EXPECT_FALSE(navigation.tasks.enabled || navigation.user.enabled ||
                 navigation.contacts[0]->enabled || navigation.groups[0].enabled);
    EXPECT_TRUE(active_of(workspace).workflow);
    EXPECT_FALSE(commands::screen_commands(active_of(workspace)));
    EXPECT_TRUE(workspace.workflow);
}

TEST(ReadyWorkspaceSidebar, TheSelectionFollowsTheEntryPickedAndTheFilterItsChoices) {
    using Selection = sidebar::SidebarSelectionViewModel;
    ReadyHarness harness(harness_workspace(true));
    const ReadyWorkspaceStatus status{
        cloud_session::ConnectionStatusViewModel::Offline,
        workspace_conductor_sync_status::WorkspaceSyncViewModel{
            4, workspace_conductor_sync_status::WorkspaceConductorSyncStatusViewModel::Syncing},
        {}};
    const auto& device =
        orvella::get<api::client::ClientSnapshot::Active>(harness.snapshot().value);
    // Reads the harness's model anew on each call while the connection status stays fixed, so any
    // difference between two renders comes from the events sent in between.
    const auto render = [&] {
        return ready_workspace_view_model(harness.model(), status, harness.snapshot(),
                                          *device.account, true, localization::Locale::English)
            .value()
            .sidebar;
    };
    auto sidebar = render();
    EXPECT_EQ(sidebar.selection, Selection{Selection::Tasks{}}) << "the default tasks screen";
    EXPECT_EQ(sidebar.status.connection_label, "Offline");
    EXPECT_EQ(sidebar.status.sync_label, "Syncing…");
    EXPECT_EQ(sidebar.status.sync_cursor, 4U);
    ASSERT_EQ(sidebar.contact_sections.size(), 1U);
    // Copies the contact out of the sidebar, so its id and open command remain usable whatever
    // happens to the sidebar variable.
    const auto grace = *sidebar.contact_sections[0].contacts.at(0);
    EXPECT_EQ(grace.name, "Grace Hopper");

    harness.ready(ready_part(grace.open));
    // The selection carries the contact's id, so it matches only if this very contact was opened.
    EXPECT_EQ(render().selection, Selection{Selection::Contact{grace.id}});
    harness.ready(ready_part(sidebar.contact_groups[3].open));
    EXPECT_EQ(render().selection,
              Selection{Selection::Group{documents::people::group::ContactGroup::Network}});
    harness.ready(ready_part(sidebar.user.open));
    EXPECT_EQ(render().selection, Selection{Selection::User{}});
    harness.ready(ready_part(sidebar.user.account));
    EXPECT_EQ(render().selection, Selection{Selection::Account{}});

    // The second lifecycle choice is the inactive one. Grace is the only contact listed and she is
    // active, so choosing it removes the whole section and brings the number of matches to 0.
    harness.ready(ready_part(*sidebar.contact_filter.lifecycle_choices[1].select));
    sidebar = render();
    EXPECT_TRUE(sidebar.contact_filter.lifecycle_choices[1].selected);
    EXPECT_TRUE(sidebar.contact_sections.empty()) << "nobody is inactive";
    EXPECT_EQ(sidebar.contact_pagination.total_matches, 0U);
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready
