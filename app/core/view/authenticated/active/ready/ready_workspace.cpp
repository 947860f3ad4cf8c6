/*
 * Assembles the view of an opened workspace from the ready model, the session status and the
 * account snapshots. The profiles and the reader come first, then either the active workspace or
 * the onboarding step fills the activity. The active branch also collects the add-contact command,
 * sidebar selection, move candidate and workflow, which the sidebar and the workflow choice use
 * afterwards. A calendar projection error ends the build early, so no partly dated workspace is
 * returned.
 */
#include <utility>

#include "app/core/api/client/snapshot.hpp"
#include "app/core/domain/profile/people.hpp"
#include "app/core/domain/profile/task.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/model/initialized/authenticated/active/ready/ready_active_model.hpp"
#include "app/core/view/authenticated/active/ready/account/account_screen.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/integration/integration_answers.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_from_profile.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_row_memo.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_commands.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/onboarding_step.hpp"
#include "app/core/view/components/catalog/save_refusal_text.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::view::authenticated::active::ready {

namespace {

namespace model_active = ::orvella::workspace_activity::active;
namespace screens = ::orvella::workspace_activity::screens;
using documents::people::group::ContactGroup;

// The group a new contact starts in: that of the contact or group shown, if any.
std::optional<ContactGroup> shown_group(const model_active::ActiveWorkspace& workspace,
                                        const domain::workspace::WorkspaceReader& reader) {
    // This looks at the top of the stack, the screen being shown, while sidebar_selection works
    // from its root. With a contact opened from the tasks list, the new contact's group follows
    // that contact and the sidebar still marks the tasks.
    const auto* screen = workspace.navigation.top();
    if (screen == nullptr) {
        return std::nullopt;
    }
    // A group screen names its group directly, so no stored contact has to be looked up.
    if (const auto* group = orvella::get_if<screens::Screen::Group>(&screen->value)) {
        return group->screen.group;
    }
    // Each step passes null on: a screen that is not an individual, or an individual that is not a
    // contact, ends as no group.
    const auto* individual = orvella::get_if<screens::Screen::Individual>(&screen->value);
    const auto* contact =
        individual == nullptr
            ? nullptr
            : orvella::get_if<documents::people::individual::IndividualId::Contact>(
                  &individual->screen.individual.value);
    // The screen holds only an id, so the group is read from the current document. An id the
    // reader does not find gives no group.
    const auto* stored = contact == nullptr ? nullptr : reader.contact(contact->id);
    return stored == nullptr ? std::nullopt : std::optional(stored->group);
}

// The sidebar entry of the stack's root; none on an empty stack.
std::optional<sidebar::SidebarSelectionViewModel> sidebar_selection(
    const model_active::ActiveWorkspace& workspace) {
    using Selection = sidebar::SidebarSelectionViewModel;
    const auto home = workspace.home_selection();
    if (!home) {
        return std::nullopt;
    }
    using Home = screens::HomeSelection;
    // Each kind of home selection has its own handler, so a kind added to the variant fails to
    // compile until it is mapped here.
    return orvella::visit(
        Overloaded{
            [](const Home::Account&) { return Selection{Selection::Account{}}; },
            [](const Home::Tasks&) { return Selection{Selection::Tasks{}}; },
            [](const Home::Group& group) { return Selection{Selection::Group{group.group}}; },
            [](const Home::Individual& individual) {
                if (const auto* contact =
                        orvella::get_if<screens::IndividualScreenSelection::Contact>(
                            &individual.selection.value)) {
                    return Selection{Selection::Contact{contact->contact_id.as_str()}};
                }
                // An individual who is not a contact is the user, whose entry needs no id.
                return Selection{Selection::User{}};
            },
        },
        home->value);
}

// The projection cache's profile of the individual or group on top of the navigation stack.
struct CurrentProfiles {
    // At most one of the two pointers is set, and neither for an empty stack or another kind of
    // screen. Holding them as shared pointers keeps the profiles alive while raw pointers to them
    // are in use.
    std::shared_ptr<const domain::profile::IndividualProfile> individual;
    std::shared_ptr<const domain::profile::GroupProfile> group;
};

// Asks the ready model for just the profile that the top screen needs, dated by the same day as
// the rest of the render.
CurrentProfiles current_profiles(
    const model::initialized::authenticated::active::ready::ReadyActiveModel& ready,
    const model_active::ActiveWorkspace& active, temporal::date::Date today) {
    const auto* top = active.navigation.top();
    if (top == nullptr) {
        return {};
    }
    if (const auto* individual = orvella::get_if<screens::Screen::Individual>(&top->value)) {
        return {ready.individual_profile(individual->screen.individual, today), nullptr};
    }
    if (const auto* group = orvella::get_if<screens::Screen::Group>(&top->value)) {
        return {nullptr, ready.group_profile(group->screen.group, today)};
    }
    return {};
}

}  // namespace

Result<ReadyWorkspaceViewModel, temporal::error::Error> ready_workspace_view_model(
    const model::initialized::authenticated::active::ready::ReadyActiveModel& ready,
    const ReadyWorkspaceStatus& status, const api::client::ClientSnapshot& snapshot,
    const api::client::AccountSnapshot& account, bool has_passphrase, localization::Locale locale) {
    const domain::workspace::WorkspaceReader reader(ready.conductor().document().cache());
    // The profile is dereferenced without a null check here and for the sidebar, so
    // workspace_profile must return one. The avatars, the active view and the sidebar all share
    // it.
    const auto profile = ready.workspace_profile(status.today);
    const auto avatars = avatar::WorkspaceAvatarStatuses::from_ready(ready, *profile);
    // An open account workflow is passed to the account screen and also disables adding a contact
    // below.
    const bool account_workflow_open = ready.workflow() != nullptr;
    const auto account_screen = account_status::account_screen_view_model(
        snapshot, account, has_passphrase, account_workflow_open, locale);
    ReadyWorkspaceViewModel workspace;
    workspace.integration =
        integration::integration_view_model(ready.integration(), reader, locale);
    // These are declared outside the branches because the sidebar and the workflow choice read
    // them after the branches end. During onboarding they all stay empty.
    std::optional<components::command::Command> add_contact;
    std::optional<workspace_activity::WorkspaceActivityWorkflowViewModel> workspace_workflow;
    std::optional<std::string> workspace_save_refusal;
    std::optional<sidebar::SidebarSelectionViewModel> selection;
    std::optional<model_active::MoveCandidate> move_candidate;
    if (const auto* active = ready.activity().active()) {
        selection = sidebar_selection(*active);
        move_candidate = active->move_candidate;
        // The command is present whenever a workspace is active, but enabled only while neither an
        // account workflow nor a workspace workflow is open.
        add_contact = workspace_activity::active::add_contact_command(
            shown_group(*active, reader), !account_workflow_open && !active->workflow, locale);
        const auto tasks = ready.tasks_profile(status.today);
        // An out-parameter: its address goes into the sources below, and it is examined once the
        // view has been built.
        std::optional<temporal::error::Error> projection_error;
        // This must stay a named local: the sources take raw pointers from it, which would dangle
        // if the profiles were held only by a temporary.
        const auto shown = current_profiles(ready, *active, status.today);
        // The fields are filled by position, so the order matters. The tasks profile goes in
        // twice, as the object and as the shared pointer that owns it.
        const workspace_activity::active::TasksScreenSources sources{
            *tasks, status.time_zone, &projection_error, shown.individual.get(), shown.group.get(),
            tasks,  profile};
        auto view = workspace_activity::active::active_workspace_view_model(
            *active, reader, account_screen, avatars, status.today, locale, &sources, profile);
        // Checked before anything is taken from the view, because a view built with this error may
        // hold wrong dates. Everything gathered so far is discarded.
        if (projection_error) {
            return Unexpected{std::move(*projection_error)};
        }
        // The workflow is copied out, not moved, so the view keeps its own. The copy has to be
        // taken before the view is moved into the activity below.
        if (view.workflow) {
            workspace_workflow = **view.workflow;
            // The refusal is read only when the view has a workflow, since its text is shown as
            // part of that workflow.
            if (active->workflow_save_refusal) {
                workspace_save_refusal =
                    components::save_refusal_text(*active->workflow_save_refusal, locale);
            }
        }
        workspace.activity = {
            workspace_activity::WorkspaceActivityViewModel::Active{std::move(view)}};
    } else if (const auto* onboarding = ready.activity().onboarding()) {
        workspace.activity = {workspace_activity::WorkspaceActivityViewModel::Onboarding{
            workspace_activity::onboard::onboarding_step_view_model(*onboarding, reader,
                                                                    status.today, locale)}};
    }
    // Worked out before add_contact is moved into the sidebar call. With no active workspace there
    // is no command, so this is false, and so are the sidebar's interactive flag and the one given
    // to the view-account command.
    const bool interactive = add_contact.has_value() && add_contact->enabled;
    // Without a reported sync, the sidebar status receives no sync status and a cursor of 0. The
    // row memo is obtained for the same document cache that the reader uses.
    workspace.sidebar = sidebar::sidebar_view_model_from_profile(
        *profile, reader, ready.contacts_filter(), ready.contacts_search(), avatars,
        sidebar::sidebar_status_view_model(
            status.connection, status.sync ? std::optional(status.sync->status) : std::nullopt,
            status.sync ? status.sync->cursor : 0, locale),
        {std::move(add_contact), account_status::view_account_command(locale, interactive),
         interactive, std::move(selection), std::move(move_candidate)},
        locale, *sidebar::SidebarRowMemo::of(ready.conductor().document().cache()));
    // The account workflow is passed as the model's pointer, null when none is open, so precedence
    // over the workspace workflow is decided in one place.
    workspace.workflow = ready_active_workflow_view_model(
        ready.workflow(), std::move(workspace_workflow), std::move(workspace_save_refusal), locale);
    return workspace;
}

}  // namespace orvella::view::authenticated::active::ready
