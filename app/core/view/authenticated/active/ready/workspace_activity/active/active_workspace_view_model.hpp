// The opened workspace past onboarding: the screen on top of the navigation stack, the back
// commands, the current screen's command menu, the modal workflow open over it and the notice of
// a change that was not saved. Each record
// keeps its fields in wire order; the navigation path and the screens' own contents join them in
// that order with the screens' view models. Every screen is boxed, so a file holding this view
// model compiles none of them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/localization/locale.hpp"
#include "app/core/view/components/command.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/error.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::workspace_activity::active {
struct ActiveWorkspace;
}  // namespace orvella::workspace_activity::active

namespace orvella::view::authenticated::active::ready::avatar {
struct WorkspaceAvatarStatuses;
}  // namespace orvella::view::authenticated::active::ready::avatar

namespace orvella::view::authenticated::account_status {
struct AccountScreenViewModel;
}  // namespace orvella::view::authenticated::account_status

namespace orvella::view::authenticated::active::ready::task_summaries::screen {
struct TasksViewModel;
}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen

namespace orvella::view::authenticated::active::ready::workspace_activity {
struct WorkspaceActivityWorkflowViewModel;
}  // namespace orvella::view::authenticated::active::ready::workspace_activity

namespace orvella::temporal::timezone {
class Timezone;
}  // namespace orvella::temporal::timezone

namespace orvella::domain::profile {
struct TasksProfile;
struct IndividualProfile;
struct GroupProfile;
struct WorkspaceProfile;
}  // namespace orvella::domain::profile

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

using components::command::Command;

struct IndividualDetailsScreenViewModel;
struct GroupScreenViewModel;

struct ActiveWorkspaceScreenViewModel {
    struct Account {
        wire::Boxed<account_status::AccountScreenViewModel> account;
        friend bool operator==(const Account&, const Account&) = default;
    };
    struct TaskSummaries {
        wire::Boxed<task_summaries::screen::TasksViewModel> task_summaries;
        friend bool operator==(const TaskSummaries&, const TaskSummaries&) = default;
    };
    // One task's page: the shell draws only the tasks screen's details.
    struct Task {
        wire::Boxed<task_summaries::screen::TasksViewModel> tasks;
        friend bool operator==(const Task&, const Task&) = default;
    };
    struct Individual {
        wire::Boxed<IndividualDetailsScreenViewModel> individual;
        friend bool operator==(const Individual&, const Individual&) = default;
    };
    struct Group {
        wire::Boxed<GroupScreenViewModel> group;
        friend bool operator==(const Group&, const Group&) = default;
    };
    Variant<Account, TaskSummaries, Task, Individual, Group> value;
    friend bool operator==(const ActiveWorkspaceScreenViewModel&,
                           const ActiveWorkspaceScreenViewModel&) = default;
};

struct ActiveWorkspaceNavigationEntryViewModel {
    // The position on the stack from 0, then the kind of screen: "0:tasks", "2:group:Partner".
    std::string id;
    ActiveWorkspaceScreenViewModel screen;
    // Goes back to this entry.
    Command return_to;
    friend bool operator==(const ActiveWorkspaceNavigationEntryViewModel&,
                           const ActiveWorkspaceNavigationEntryViewModel&) = default;
};

struct ActiveWorkspaceViewModel {
    ActiveWorkspaceScreenViewModel screen;
    // Bottom first; the current screen last.
    std::vector<ActiveWorkspaceNavigationEntryViewModel> navigation_path;
    // Present whenever a screen is on the stack; disabled while a workflow is open.
    std::optional<Command> navigation_back;
    // The same command, present only with two screens or more.
    std::optional<Command> contextual_back;
    std::string screen_commands_title;
    std::optional<Command> primary_screen_command;
    std::vector<Command> screen_commands;
    std::optional<wire::Boxed<WorkspaceActivityWorkflowViewModel>> workflow;
    // Shown over whichever screen is in front: a change that was not saved, and why.
    std::optional<std::string> notice;
    friend bool operator==(const ActiveWorkspaceViewModel&,
                           const ActiveWorkspaceViewModel&) = default;
};

// What the tasks screen is built from besides the screen's own state, and the projection cache's
// profile of the individual or group the current screen shows, when it could build one.
struct TasksScreenSources {
    const domain::profile::TasksProfile& profile;
    const temporal::timezone::Timezone& time_zone;
    // Receives the error of a task date the zone cannot place; that screen shows its placeholder.
    std::optional<temporal::error::Error>* projection_error = nullptr;
    const domain::profile::IndividualProfile* individual = nullptr;
    const domain::profile::GroupProfile* group = nullptr;
    // `profile` as the cache shares it, so the tasks screen keeps its list and rows between
    // renders; without it they are made anew each time.
    std::shared_ptr<const domain::profile::TasksProfile> shared_profile = nullptr;
    // The people snapshot as the cache shares it, so the tasks screen keeps its scope choices
    // while it stays.
    std::shared_ptr<const domain::profile::WorkspaceProfile> people = nullptr;
};

// Without `tasks`, a tasks screen shows its placeholder, and so does an individual or group screen
// whose task dates cannot be placed in the time zone. `people` keeps a workflow's recipient
// choices between renders (see active_workflow_view_model).
ActiveWorkspaceViewModel active_workspace_view_model(
    const ::orvella::workspace_activity::active::ActiveWorkspace& workspace,
    const domain::workspace::WorkspaceReader& reader,
    const account_status::AccountScreenViewModel& account_screen,
    const avatar::WorkspaceAvatarStatuses& avatars, temporal::date::Date today,
    localization::Locale locale, const TasksScreenSources* tasks = nullptr,
    const std::shared_ptr<const domain::profile::WorkspaceProfile>& people = nullptr);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active

ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ActiveWorkspaceScreenViewModel,
                     "ActiveWorkspaceScreenViewModel", 5, account, taskSummaries, task, individual,
                     group);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ActiveWorkspaceScreenViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ActiveWorkspaceNavigationEntryViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ActiveWorkspaceViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::account_status::AccountScreenViewModel);
ORVELLA_WIRE_BOXED_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::screen::TasksViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               IndividualDetailsScreenViewModel);
ORVELLA_WIRE_BOXED_DECLARE(
    orvella::view::authenticated::active::ready::workspace_activity::active::GroupScreenViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                               WorkspaceActivityWorkflowViewModel);
