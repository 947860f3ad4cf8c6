/*
 * Chooses menus by the kind of screen held in the workspace's screen variant. screen_commands
 * first rules out the cases without a menu, then visits the variant: tasks, user and group screens
 * get one flat group from command_group, while a contact screen has its commands sorted into named
 * slots by contact_menu. task_commands is independent of that and reads the details of the tasks
 * screen found by tasks_screen. Both work on a const view model and return copies, so no state is
 * kept between calls.
 */
#include "app/core/view/commands/screen_menu.hpp"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/account/account_screen.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/group_screen.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/individual_screen.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::view::commands {

namespace {

using authenticated::active::ready::task_summaries::screen::TaskDetailsSectionViewModel;
using authenticated::active::ready::task_summaries::screen::TasksViewModel;
using authenticated::active::ready::task_summaries::target::TargetKindViewModel;
using authenticated::active::ready::workspace_activity::active::ActiveWorkspaceScreenViewModel;
using authenticated::active::ready::workspace_activity::active::ActiveWorkspaceViewModel;
using authenticated::active::ready::workspace_activity::active::IndividualDetailsScreenViewModel;
using components::command::CommandAction;

// The screen's commands in their order, then its primary command last.
ScreenCommandGroupViewModel command_group(const ActiveWorkspaceViewModel& workspace) {
    // The group holds its own copy of the list, so appending the primary command leaves the
    // workspace's list as it was. Two screen commands and a primary one give three items; without
    // a primary one the list stays at two.
    ScreenCommandGroupViewModel group{workspace.screen_commands_title, workspace.screen_commands};
    if (workspace.primary_screen_command) {
        group.commands.push_back(*workspace.primary_screen_command);
    }
    return group;
}

// The result follows the order of commands, not that of actions: a list holding RecordInteraction
// before AddAction keeps it that way. Repeated matches are all kept, and no match gives an empty
// list.
std::vector<Command> with_action(const std::vector<Command>& commands,
                                 std::initializer_list<CommandAction> actions) {
    std::vector<Command> kept;
    std::copy_if(
        commands.begin(), commands.end(), std::back_inserter(kept), [&](const Command& command) {
            return std::find(actions.begin(), actions.end(), command.action) != actions.end();
        });
    return kept;
}

// Splits the flat list by action, so a screen command that is neither AddAction, RecordInteraction
// nor DeleteContact does not reach this menu. A new contact command therefore needs a slot here as
// well.
ContactScreenCommandsViewModel contact_menu(const ActiveWorkspaceViewModel& workspace,
                                            const IndividualDetailsScreenViewModel& screen) {
    const auto& commands = workspace.screen_commands;
    // Finds the first deletion command; it gets a slot of its own and is left out of the filtered
    // list below, so it is not listed twice.
    const auto deletion = std::find_if(
        commands.begin(), commands.end(),
        [](const Command& command) { return command.action == CommandAction::DeleteContact; });
    return {
        workspace.screen_commands_title,
        with_action(commands, {CommandAction::AddAction, CommandAction::RecordInteraction}),
        workspace.primary_screen_command,
        screen.move_group_commands.value_or(std::vector<Command>{}),
        screen.lifecycle_command ? std::optional(screen.lifecycle_command->command) : std::nullopt,
        deletion != commands.end() ? std::optional(*deletion) : std::nullopt};
}

// The list screen and the single task screen both hold a TasksViewModel, and this hides which one
// is shown. The pointer reaches into the given screen, so it must not outlive it. Other screens
// give null.
const TasksViewModel* tasks_screen(const ActiveWorkspaceScreenViewModel& screen) {
    if (const auto* list =
            orvella::get_if<ActiveWorkspaceScreenViewModel::TaskSummaries>(&screen.value)) {
        return &*list->task_summaries;
    }
    const auto* task = orvella::get_if<ActiveWorkspaceScreenViewModel::Task>(&screen.value);
    return task != nullptr ? &*task->tasks : nullptr;
}

}  // namespace

std::optional<ScreenCommandsViewModel> screen_commands(const ActiveWorkspaceViewModel& workspace) {
    // An open workflow wins even when commands exist. Otherwise either source is enough: a primary
    // command with an empty list still yields a menu.
    if (workspace.workflow ||
        (!workspace.primary_screen_command && workspace.screen_commands.empty())) {
        return std::nullopt;
    }
    using Screen = ActiveWorkspaceScreenViewModel;
    using Menu = ScreenCommandsViewModel;
    // Each lambda names its return type because the visitor needs one common type, and a bare
    // nullopt would not match a Menu. There is no catch-all, so a new kind of screen needs its own
    // lambda.
    return orvella::visit(
        orvella::Overloaded{
            [](const Screen::Account&) -> std::optional<Menu> { return std::nullopt; },
            [&](const Screen::TaskSummaries&) -> std::optional<Menu> {
                return Menu{Menu::Tasks{command_group(workspace)}};
            },
            [&](const Screen::Task&) -> std::optional<Menu> {
                return Menu{Menu::Tasks{command_group(workspace)}};
            },
            [&](const Screen::Individual& individual) -> std::optional<Menu> {
                // The same screen type serves the user and contacts, and this kind alone separates
                // them. Anything other than User gets the contact layout.
                if (individual.individual->kind == TargetKindViewModel::User) {
                    return Menu{Menu::User{command_group(workspace)}};
                }
                return Menu{Menu::Contact{contact_menu(workspace, *individual.individual)}};
            },
            [&](const Screen::Group&) -> std::optional<Menu> {
                return Menu{Menu::Group{command_group(workspace)}};
            }},
        workspace.screen.value);
}

std::optional<TaskCommandsViewModel> task_commands(const ActiveWorkspaceViewModel& workspace) {
    const auto* tasks = tasks_screen(workspace.screen);
    if (tasks == nullptr || !tasks->commands_title) {
        return std::nullopt;
    }
    // Null when the details section is in a state other than Current. The menu is still returned
    // then, with its title and whatever action details the screen has.
    const auto* current =
        orvella::get_if<TaskDetailsSectionViewModel::Current>(&tasks->task_details.value);
    return TaskCommandsViewModel{
        *tasks->commands_title, current != nullptr ? std::optional(current->details) : std::nullopt,
        tasks->action_details};
}

}  // namespace orvella::view::commands
