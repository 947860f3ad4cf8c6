/*
 * Assembles the menu bar's tree from the finished stage, whose commands are copied so that menu
 * and screen send the same event, and from the model, read for what the stage does not tell. The
 * overload taking the model derives the account facts and a workspace reader, then calls the one
 * taking the stage. That one works from the outside in: help and quit label, then the application
 * menu, then the menus of the open workspace, returning as soon as a layer is missing. The lookup
 * helpers likewise give null at the first layer that does not match.
 */
#include "app/core/view/commands/commands_view_model.hpp"

#include <string>
#include <utility>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/model/initialized/authenticated/active/ready/ready_active_model.hpp"
#include "app/core/model/initialized/authenticated/authenticated_model.hpp"
#include "app/core/model/initialized/initialized_model.hpp"
#include "app/core/model/initializing/initializing_model.hpp"
#include "app/core/model/model.hpp"
#include "app/core/strings/account_strings/catalog.hpp"
#include "app/core/strings/common_strings/catalog.hpp"
#include "app/core/strings/security_strings/catalog.hpp"
#include "app/core/view/authenticated/active.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "app/core/view/commands/navigation_menu.hpp"
#include "app/core/view/commands/screen_menu.hpp"

namespace orvella::view::commands {

namespace {

namespace ready_workflow = model::initialized::authenticated::active::ready::workflow;
using components::command::Command;
using components::command::CommandAction;

// The maker's pages behind the help menu; they do not change with the locale.
constexpr std::string_view documentation_address = "https://orvella.app/docs";
constexpr std::string_view terms_address = "https://orvella.app/terms";
constexpr std::string_view privacy_address = "https://orvella.app/privacy";

HelpLinkViewModel help_link(std::string_view key, std::string_view address,
                            std::string_view locale) {
    return {std::string(common_strings::catalog::translate(key, locale)), std::string(address)};
}

// Makes a command that exists only in the menu and starts an account workflow. It is always
// enabled, because application_commands leaves the item out when it is unavailable rather than
// showing it disabled.
Command account_workflow_command(std::string_view key, icon::AppIcon icon, CommandAction action,
                                 ready_workflow::ReadyWorkflowEvent event,
                                 std::string_view locale) {
    return Command{std::string(security_strings::catalog::translate(key, locale)), icon, action,
                   authenticated::active::ready::workflow_root_event(std::move(event)), true};
}

// The locked screen's submit command while it asks for the passphrase.
std::optional<Command> unlock_command(const authenticated::AuthenticatedViewModel& session) {
    const auto* locked =
        orvella::get_if<authenticated::AuthenticatedViewModelKind::Locked>(&session.kind.value);
    if (locked == nullptr) {
        return std::nullopt;
    }
    const auto* asking =
        orvella::get_if<authenticated::locked::UnlockStageViewModel::EnterPassphrase>(
            &locked->activity.stage.value);
    // The copy keeps the screen's event and enabled state, so the menu item can be chosen exactly
    // when the screen's button can. Any other unlock stage gives no command.
    return asking != nullptr ? std::optional(asking->submit) : std::nullopt;
}

// The pointer is borrowed from the model, and is null in every phase but a signed-in one.
const model::initialized::authenticated::AuthenticatedModel* signed_in(const model::Model& model) {
    const auto* initialized = orvella::get_if<model::initialized::InitializedModel>(&model.phase());
    if (initialized == nullptr) {
        return nullptr;
    }
    // Chosen by position, not by type: reordering the alternatives of the initialized kind would
    // change what is read here.
    const auto* authenticated = orvella::get_if<1>(&initialized->kind());
    return authenticated != nullptr ? authenticated->get() : nullptr;
}

// Null unless the model is signed in, its kind is Active and that active model has a ready part.
// The callers test only this one result.
const model::initialized::authenticated::active::ready::ReadyActiveModel* ready_model(
    const model::Model& model) {
    const auto* authenticated = signed_in(model);
    if (authenticated == nullptr) {
        return nullptr;
    }
    using Kind = model::initialized::authenticated::AuthenticatedModelKind;
    const auto* active = orvella::get_if<Kind::Active>(&authenticated->kind().value);
    return active != nullptr ? active->model.ready() : nullptr;
}

// The opened workspace the stage shows: active, ready, and not the update-required notice.
const authenticated::active::ready::ReadyWorkspaceViewModel* ready_workspace(const Stage& stage) {
    const auto* signed_in_stage = orvella::get_if<Stage::Authenticated>(&stage.value);
    if (signed_in_stage == nullptr) {
        return nullptr;
    }
    const auto* active = orvella::get_if<authenticated::AuthenticatedViewModelKind::Active>(
        &signed_in_stage->session->kind.value);
    // Each step passes a null on to the next, so one test at the end covers a locked session, an
    // active one that is not ready and a ready one that shows no workspace.
    const auto* ready =
        active == nullptr
            ? nullptr
            : orvella::get_if<authenticated::active::ActiveViewModel::Ready>(&active->active.value);
    const auto* workspace =
        ready == nullptr
            ? nullptr
            : orvella::get_if<authenticated::active::ready::ReadyActiveViewModel::Workspace>(
                  &ready->ready->value);
    // Turns the holder into a plain pointer into the stage, valid only as long as the stage is.
    return workspace != nullptr ? &*workspace->workspace : nullptr;
}

}  // namespace

AccountMenuFacts account_menu_facts(const model::Model& model) {
    const auto* ready = ready_model(model);
    // An open workflow clears both facts, so lock and change passphrase disappear from the menu
    // while one runs, and a second cannot be started from there. It also means passphrase_set is
    // never true here without lock_available.
    if (ready == nullptr || ready->workflow() != nullptr) {
        return {};
    }
    // signed_in cannot be null here, since ready_model found its result through it.
    const auto& passphrase = signed_in(model)->session().encrypted_context.passphrase();
    // An empty passphrase counts as none: it gives {true, false}, which offers the lock but not
    // the change of passphrase.
    return {true, passphrase.has_value() && !passphrase->is_empty()};
}

// Needs only the locale, so the help menu can be built before anyone has signed in.
HelpCommandsViewModel help_commands(std::string_view locale) {
    return {std::string(common_strings::catalog::translate("commands.help.title", locale)),
            help_link("commands.help.orvella", documentation_address, locale),
            help_link("commands.help.terms", terms_address, locale),
            help_link("commands.help.privacy", privacy_address, locale),
            std::string(common_strings::catalog::translate("commands.help.unopened", locale))};
}

std::optional<ApplicationCommandsViewModel> application_commands(const Stage& stage,
                                                                 const AccountMenuFacts& facts,
                                                                 std::string_view locale) {
    const auto* authenticated = orvella::get_if<Stage::Authenticated>(&stage.value);
    if (authenticated == nullptr) {
        return std::nullopt;
    }
    const auto& session = *authenticated->session;
    // Given in field order: add contact, manage account, settings label, lock, unlock, change
    // passphrase, logout. The empty ones that depend on the workspace or the facts are filled in
    // below.
    ApplicationCommandsViewModel application{
        std::nullopt,
        std::nullopt,
        std::string(account_strings::catalog::translate("commands.application.settings", locale)),
        std::nullopt,
        unlock_command(session),
        std::nullopt,
        session.logout};
    // Both commands are copied from the sidebar, and stay absent while no ready workspace is
    // shown.
    if (const auto* workspace = ready_workspace(stage)) {
        application.add_contact = workspace->sidebar.add_contact;
        application.manage_account = workspace->sidebar.user.account;
    }
    if (facts.lock_available) {
        application.lock = account_workflow_command(
            "commands.application.lock", icon::AppIcon::Lock, CommandAction::LockWorkspace,
            {ready_workflow::ReadyWorkflowEvent::StartLock{}}, locale);
        // Nested on purpose: changing the passphrase needs the lock to be available as well as a
        // passphrase to be set.
        if (facts.passphrase_set) {
            application.change_passphrase = account_workflow_command(
                "commands.application.change_passphrase", icon::AppIcon::ChangePassphrase,
                CommandAction::ChangePassphrase,
                {ready_workflow::ReadyWorkflowEvent::StartChangePassphrase{}}, locale);
        }
    }
    return application;
}

CommandsViewModel commands_view_model(
    const Stage& stage, const AccountMenuFacts& facts, std::string_view locale,
    std::optional<lock_recovery::LockRecoveryViewModel> lock_recovery,
    const domain::workspace::WorkspaceReader* open_workspace) {
    CommandsViewModel commands;
    // Help and the quit label are set before the first early return, so every tree has them.
    commands.help = help_commands(locale);
    commands.quit_label =
        std::string(common_strings::catalog::translate("commands.application.quit", locale));
    // The notice excludes all the menus below, whatever the stage shows.
    if (lock_recovery) {
        commands.lock_recovery = std::move(lock_recovery);
        return commands;
    }
    commands.application = application_commands(stage, facts, locale);
    const auto* workspace = ready_workspace(stage);
    const auto* active =
        workspace == nullptr
            ? nullptr
            : orvella::get_if<authenticated::active::ready::workspace_activity::
                                  WorkspaceActivityViewModel::Active>(&workspace->activity.value);
    // A missing workspace and one whose activity is not Active end here alike; the application
    // menu, if any, is already in place.
    if (active == nullptr) {
        return commands;
    }
    // The reader may be null here, when the caller has no open workspace to read contacts from.
    commands.navigation =
        navigation_menu(workspace->sidebar, *active->workspace, open_workspace, locale);
    commands.screen = screen_commands(*active->workspace);
    commands.task = task_commands(*active->workspace);
    return commands;
}

CommandsViewModel commands_view_model(
    const Stage& stage, const model::Model& model, std::string_view locale,
    std::optional<lock_recovery::LockRecoveryViewModel> lock_recovery) {
    const auto* ready = ready_model(model);
    if (ready == nullptr) {
        // Without a ready model both account facts are false, so the lock and passphrase items are
        // absent too.
        return commands_view_model(stage, account_menu_facts(model), locale,
                                   std::move(lock_recovery), nullptr);
    }
    // The reader lives on this stack frame and reads the document's cache, so its address is good
    // only during the call below and must not be kept in the tree.
    const domain::workspace::WorkspaceReader reader(ready->conductor().document().cache());
    return commands_view_model(stage, account_menu_facts(model), locale, std::move(lock_recovery),
                               &reader);
}

}  // namespace orvella::view::commands
