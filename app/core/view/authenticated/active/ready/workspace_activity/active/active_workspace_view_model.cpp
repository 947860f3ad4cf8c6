/*
 * Renders the active workspace from its navigation stack. The main function turns the screens into
 * path entries from the bottom up, each with its own back command, then repeats the last entry as
 * the current screen and adds its title and commands. An open workflow is rendered beside them;
 * while it is open, back and move commands are disabled and the screen's own commands are
 * withheld. Profiles, people and the time zone come through optional sources, which also hold the
 * slot where the first date error is recorded while a placeholder takes the failing screen's
 * place.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/account/account_screen.hpp"
#include "app/core/view/authenticated/active/ready/move_contact_group/move_commands.hpp"
#include "app/core/view/authenticated/active/ready/move_contact_group/move_contact_group.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/profile_screens.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_commands.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_notice.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/workspace_activity/active/active_workspace.hpp"
#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen.hpp"
#include "lib/temporal/timezone.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

namespace {

namespace model_active = ::orvella::workspace_activity::active;
namespace screens = ::orvella::workspace_activity::screens;
using components::catalog_text;
using components::command::CommandAction;
using documents::people::group::ContactGroup;
using documents::people::individual::IndividualId;
using model_active::ActiveWorkspaceEvent;
using Open = model_active::ActiveWorkspaceWorkflowOpen;
using screens::Screen;
using task_summaries::screen::TasksViewModel;

// Takes one case of ActiveWorkspaceEvent and adds both outer layers, so callers name just the case
// they mean.
template <class Case>
model::Event workspace_event(Case event) {
    return active_workspace_root_event(ActiveWorkspaceEvent{std::move(event)});
}

model::Event open_workflow(Open request) {
    return workspace_event(ActiveWorkspaceEvent::OpenWorkflow{std::move(request)});
}

Command back_command(model::Event event, bool enabled, localization::Locale locale) {
    return {catalog_text("active.navigation.back", locale), icon::AppIcon::Back,
            CommandAction::Back, std::move(event), enabled};
}

// Returns a pointer into the given screen, valid as long as that screen is. Null means that the
// screen shows the user, and the callers choose the user's id, title and edit command on that
// basis.
const documents::id::ContactId* shown_contact(const Screen::Individual& individual) {
    const auto* contact =
        orvella::get_if<IndividualId::Contact>(&individual.screen.individual.value);
    return contact != nullptr ? &contact->id : nullptr;
}

// Path entry ids and move candidates both use this text, so a contact reads the same in either
// place.
std::string contact_text(const documents::id::ContactId& contact) {
    return domain_identifiers::ContactIdValue::from(contact).as_str();
}

// What decides the move commands and the move target of this render.
struct MoveState {
    // A reference to the workspace's own candidate, not a copy; a MoveState must therefore not
    // outlive the workspace being rendered.
    const std::optional<model_active::MoveCandidate>& candidate;
    bool no_workflow = true;
};

// Can only switch commands off. A command built as disabled stays so when no workflow is open:
// false and true give false.
void disable_moves_while_workflow(std::vector<Command>& commands, bool no_workflow) {
    for (auto& command : commands) {
        command.enabled = command.enabled && no_workflow;
    }
}

void apply_move_state(IndividualDetailsScreenViewModel& screen, const MoveState& moves) {
    // The commands are optional; a screen without them has nothing to restrict.
    if (screen.move_group_commands) {
        disable_moves_while_workflow(*screen.move_group_commands, moves.no_workflow);
    }
}

void apply_move_state(GroupScreenViewModel& screen, const MoveState& moves,
                      localization::Locale locale) {
    auto& target = screen.move_target;
    // Set outright, unlike the commands, which keep an earlier refusal: as a whole the target
    // depends on nothing but the workflow.
    target.enabled = moves.no_workflow;
    // The workspace has at most one candidate, and it belongs to the group it is held over. Other
    // groups in the path keep their target as it was built.
    if (moves.candidate && moves.candidate->destination == target.destination) {
        // A rejected candidate is still shown, but with can_move false both in the candidate and
        // in its command. With no workflow open and a rejection present, the target itself stays
        // enabled while this candidate is not.
        const bool can_move = moves.no_workflow && !moves.candidate->rejected;
        target.candidate = move_contact_group::ContactGroupMoveCandidateViewModel{
            contact_text(moves.candidate->contact), can_move,
            move_contact_group::move_command(moves.candidate->contact, target.destination,
                                             screen.group.name, can_move, locale)};
    }
    using Populated = group_screen_content_view_model::GroupScreenContentViewModel::Populated;
    // Contact rows exist only in the populated content; the pointer is null for other content, and
    // the rows' commands need no change then.
    if (auto* populated = orvella::get_if<Populated>(&screen.content.value)) {
        for (auto& row : populated->contacts) {
            disable_moves_while_workflow(row.move_group_commands, moves.no_workflow);
        }
    }
}

// The placeholder without sources, or when a task's date cannot be placed in the zone.
TasksViewModel tasks_screen(const screens::tasks::TasksScreen& screen,
                            const domain::workspace::WorkspaceReader& reader,
                            const avatar::WorkspaceAvatarStatuses& avatars,
                            temporal::date::Date today, const TasksScreenSources* tasks,
                            localization::Locale locale) {
    if (tasks == nullptr) {
        return TasksViewModel::empty(locale);
    }
    auto view = task_summaries::screen::tasks_view_model_from_reader(
        screen, reader, tasks->profile, avatars, today, tasks->time_zone, locale,
        tasks->shared_profile, tasks->people);
    if (!view.has_value()) {
        // Keeps the first error: a slot that is already filled is left alone, and a null slot
        // means that the caller does not collect errors. If the screens at positions 0 and 2 both
        // fail and the slot began empty, the error from 0 remains.
        if (tasks->projection_error != nullptr && !*tasks->projection_error) {
            *tasks->projection_error = view.error();
        }
        return TasksViewModel::empty(locale);
    }
    // The explicit move is needed because value() on a named result yields an lvalue, which would
    // otherwise be copied.
    return std::move(view.value());
}

// The individual and group profiles are the current screen's only; a date that cannot be placed
// shows the tasks placeholder in their stead and is reported as the tasks screen's is.
ActiveWorkspaceScreenViewModel screen_view_model(
    const Screen& screen, const domain::workspace::WorkspaceReader& reader,
    const account_status::AccountScreenViewModel& account_screen, const MoveState& moves,
    const avatar::WorkspaceAvatarStatuses& avatars, temporal::date::Date today,
    const TasksScreenSources* tasks, bool current, localization::Locale locale) {
    using Result = ActiveWorkspaceScreenViewModel;
    const auto utc = temporal::timezone::Timezone::utc();
    // Without sources there is no zone to take, so UTC fills the field.
    const ProfileScreenSources sources{reader, avatars, today,
                                       tasks != nullptr ? tasks->time_zone : utc, locale};
    // Records the error under the same first-error rule as tasks_screen. The result is a
    // TaskSummaries case even for an individual or a group, which later keeps
    // append_contact_commands from finding a contact on it.
    const auto placeholder = [&](const temporal::error::Error& error) {
        if (tasks != nullptr && tasks->projection_error != nullptr && !*tasks->projection_error) {
            *tasks->projection_error = error;
        }
        return Result{Result::TaskSummaries{TasksViewModel::empty(locale)}};
    };
    // There is no catch-all branch, so a new kind of Screen needs a branch here and in the other
    // visits of this file.
    return orvella::visit(
        orvella::Overloaded{
            [&](const Screen::Account&) { return Result{Result::Account{account_screen}}; },
            [&](const Screen::Tasks& shown) {
                return Result{Result::TaskSummaries{
                    tasks_screen(shown.screen, reader, avatars, today, tasks, locale)}};
            },
            [&](const Screen::Task& shown) {
                // Uses the same tasks model as the Tasks screen; the case it is wrapped in is what
                // tells the two apart.
                return Result{Result::Task{
                    tasks_screen(shown.screen, reader, avatars, today, tasks, locale)}};
            },
            [&](const Screen::Individual& individual) {
                // The sources hold the profile of the top screen alone. An entry further down gets
                // null instead, since it would otherwise be drawn with the profile of whoever is
                // on top.
                auto built = individual_details_screen_view_model(
                    individual.screen.individual,
                    current && tasks != nullptr ? tasks->individual : nullptr, sources);
                if (!built.has_value()) {
                    return placeholder(built.error());
                }
                // Runs after the error check, because a failed build has no value to adjust.
                apply_move_state(built.value(), moves);
                return Result{Result::Individual{std::move(built.value())}};
            },
            [&](const Screen::Group& group) {
                // The workflow state goes into the building of the group screen and is applied
                // again below to the move target and the rows.
                auto built = group_screen_view_model(
                    group.screen.group, current && tasks != nullptr ? tasks->group : nullptr,
                    moves.no_workflow, sources);
                if (!built.has_value()) {
                    return placeholder(built.error());
                }
                apply_move_state(built.value(), moves, locale);
                return Result{Result::Group{std::move(built.value())}};
            }},
        screen.value);
}

// The position in front keeps ids distinct when the same screen occurs twice in the path: tasks at
// the bottom and again two levels up give "0:tasks" and "2:tasks". Pushing or popping screens
// above an entry leaves its id unchanged.
std::string navigation_entry_id(std::size_t position, const Screen& screen) {
    std::string kind = orvella::visit(
        orvella::Overloaded{
            [](const Screen::Account&) { return std::string(":account"); },
            [](const Screen::Tasks&) { return std::string(":tasks"); },
            [](const Screen::Task&) { return std::string(":task"); },
            [](const Screen::Individual& individual) {
                const auto* contact = shown_contact(individual);
                return contact == nullptr ? std::string(":user")
                                          : ":contact:" + contact_text(*contact);
            },
            [](const Screen::Group& group) {
                // The name is derived from the group alone, without reader or locale, so the id
                // does not follow the display language or a name stored in the workspace.
                return ":group:" +
                       std::string(domain::workspace::default_group_name(group.screen.group));
            }},
        screen.value);
    return std::to_string(position) + kind;
}

// Works from the model's screen rather than the built view, so the title still fits when a
// placeholder is shown in place of a profile.
std::string screen_commands_title(const Screen& screen, localization::Locale locale) {
    return orvella::visit(
        orvella::Overloaded{
            [&](const Screen::Account&) { return catalog_text("account.title", locale); },
            [&](const Screen::Tasks&) { return catalog_text("active.tasks.title", locale); },
            [&](const Screen::Task&) { return catalog_text("active.tasks.title", locale); },
            [&](const Screen::Individual& individual) {
                return catalog_text(shown_contact(individual) == nullptr ? "active.menu.user"
                                                                         : "active.menu.contact",
                                    locale);
            },
            [&](const Screen::Group&) { return catalog_text("active.menu.group", locale); }},
        screen.value);
}

// Primary may be empty; further keeps the order in which the commands are offered.
struct ScreenCommands {
    std::optional<Command> primary;
    std::vector<Command> further;
};

// The current screen's commands while no workflow is open.
ScreenCommands screen_commands(const Screen& screen,
                               const domain::workspace::WorkspaceReader& reader,
                               localization::Locale locale) {
    // The screen supplies both the request and whether it can be opened now. When it cannot, the
    // command stays in the list but is disabled.
    auto [add_action, add_action_enabled] = screen.add_action(reader);
    ScreenCommands commands{
        std::nullopt,
        {Command{catalog_text("active.tasks.journal.record_interaction_command", locale),
                 icon::AppIcon::RecordInteraction, CommandAction::RecordInteraction,
                 open_workflow(Open{Open::RecordInteraction{}}), true},
         Command{catalog_text("active.action.add_title", locale), icon::AppIcon::AddAction,
                 CommandAction::AddAction, open_workflow(std::move(add_action)),
                 add_action_enabled}}};
    // Account and task screens match neither branch and so have no primary command, just the two
    // above.
    if (const auto* individual = orvella::get_if<Screen::Individual>(&screen.value)) {
        const auto* contact = shown_contact(*individual);
        commands.primary =
            contact == nullptr
                ? Command{catalog_text("active.user.edit_title", locale), icon::AppIcon::Edit,
                          CommandAction::EditUser, open_workflow(Open{Open::EditUser{}}), true}
                : Command{catalog_text("onboarding.people.contact.edit_title", locale),
                          icon::AppIcon::Edit, CommandAction::EditContact,
                          open_workflow(Open{Open::EditContact{
                              domain_identifiers::ContactIdValue::from(*contact)}}),
                          true};
    } else if (const auto* group = orvella::get_if<Screen::Group>(&screen.value)) {
        // Adding a contact takes the primary place on a group, so editing the group moves to the
        // further commands, third after recording an interaction and adding an action. The add
        // command can be passed as enabled because this function runs only while no workflow is
        // open.
        commands.primary = add_contact_command(group->screen.group, true, locale);
        commands.further.push_back(
            Command{catalog_text("active.user.edit_title", locale), icon::AppIcon::Edit,
                    CommandAction::EditGroup,
                    open_workflow(Open{Open::EditGroup{group->screen.group}}), true});
    }
    return commands;
}

// A contact's screen offers the change of its lifecycle, then its deletion, as the screen built
// them from the contact's profile.
void append_contact_commands(const ActiveWorkspaceScreenViewModel& screen,
                             std::vector<Command>& commands) {
    const auto* individual =
        orvella::get_if<ActiveWorkspaceScreenViewModel::Individual>(&screen.value);
    // Null for the other kinds of screen and also for an individual whose profile gave way to the
    // placeholder; no lifecycle or delete command is added then.
    if (individual == nullptr) {
        return;
    }
    const auto& shown = *individual->individual;
    if (shown.lifecycle_command) {
        // A copy, so the screen keeps its own command as well. The two checks are independent:
        // either command can be offered without the other.
        commands.push_back(shown.lifecycle_command->command);
    }
    if (shown.delete_command) {
        commands.push_back(shown.delete_command->command);
    }
}

}  // namespace

// The order of steps matters: the path comes first, the current screen is taken from its last
// entry, and the contact's commands are read from that screen. An empty stack ends early with the
// placeholder, the notice and the workflow, if one is open.
ActiveWorkspaceViewModel active_workspace_view_model(
    const model_active::ActiveWorkspace& workspace,
    const domain::workspace::WorkspaceReader& reader,
    const account_status::AccountScreenViewModel& account_screen,
    const avatar::WorkspaceAvatarStatuses& avatars, temporal::date::Date today,
    localization::Locale locale, const TasksScreenSources* tasks,
    const std::shared_ptr<const domain::profile::WorkspaceProfile>& people) {
    const bool no_workflow = !workspace.workflow.has_value();
    const auto& stack = workspace.navigation.screens;
    // Initialised by position, so the values must keep the order of the fields. What is set here
    // is also the answer for an empty stack.
    ActiveWorkspaceViewModel view{
        {ActiveWorkspaceScreenViewModel::TaskSummaries{TasksViewModel::empty(locale)}},
        {},
        std::nullopt,
        std::nullopt,
        {},
        std::nullopt,
        {},
        std::nullopt,
        workspace_notice(workspace, locale)};
    for (std::size_t position = 0; position < stack.size(); ++position) {
        // The entry's depth counted from one: position 0 gives 1 and position 2 gives 3. The cap
        // comes before the narrowing cast, which would otherwise wrap, so that a depth of
        // 4294967296 would turn into 0.
        const auto depth =
            std::min<std::size_t>(position + 1, std::numeric_limits<std::uint32_t>::max());
        // The comparison with the stack size marks the topmost entry as current, and that entry
        // alone receives the individual and group profiles.
        view.navigation_path.push_back(
            {navigation_entry_id(position, stack[position]),
             screen_view_model(stack[position], reader, account_screen,
                               {workspace.move_candidate, no_workflow}, avatars, today, tasks,
                               position + 1 == stack.size(), locale),
             back_command(workspace_event(ActiveWorkspaceEvent::NavigateBackTo{
                              static_cast<std::uint32_t>(depth)}),
                          no_workflow, locale)});
    }
    // Placed before the check for an empty stack, so an open workflow is shown even when there is
    // no screen beneath it.
    if (workspace.workflow) {
        view.workflow =
            active_workflow_view_model(*workspace.workflow, reader, avatars, today, locale, people);
    }
    const auto* current = workspace.navigation.top();
    if (current == nullptr) {
        return view;
    }
    // The null check above guards back(), which needs a non-empty path; the loop adds one entry
    // per screen. Copying the entry avoids a second build and keeps the screen and its path entry
    // equal.
    view.screen = view.navigation_path.back().screen;
    // Goes back without naming a depth, unlike the entries' commands, and is present even with a
    // single screen on the stack.
    view.navigation_back =
        back_command(workspace_event(ActiveWorkspaceEvent::NavigateBack{}), no_workflow, locale);
    // Offered only when another screen lies beneath: one screen gives navigation_back alone, two
    // give both.
    if (stack.size() >= 2) {
        view.contextual_back = view.navigation_back;
    }
    view.screen_commands_title = screen_commands_title(*current, locale);
    // While a workflow is open the commands are left out entirely, whereas the back commands stay
    // visible but disabled. The title above is set in either case.
    if (no_workflow) {
        auto commands = screen_commands(*current, reader, locale);
        // Must follow the assignment of view.screen, which until then is the tasks placeholder,
        // and precede the moves below, which empty the commands. On a contact, the lifecycle
        // change and the deletion thus end up after recording and adding an action.
        append_contact_commands(view.screen, commands.further);
        view.primary_screen_command = std::move(commands.primary);
        view.screen_commands = std::move(commands.further);
    }
    return view;
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
