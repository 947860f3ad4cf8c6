/*
 * Assembles the account screen as plain data from a client snapshot, which says who this client
 * is, and an account snapshot, which lists the clients of every device. This client is found by
 * its id, given a row of its own and left out of the list of the others. Each command is built
 * together with the event it carries, so building the screen starts no workflow and revokes
 * nothing. The functions that return single texts also feed the screen, which keeps the wording
 * the same in both uses.
 */
#include "app/core/view/authenticated/active/ready/account/account_screen.hpp"

#include <utility>

#include "app/core/api/client/details.hpp"
#include "app/core/api/client/snapshot.hpp"
#include "app/core/model/event.hpp"
#include "app/core/strings/account_strings/catalog.hpp"
#include "app/core/strings/auth_strings/catalog.hpp"
#include "app/core/strings/security_strings/catalog.hpp"
#include "app/core/view/authenticated/active/ready/account/account_status.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "app/core/view/components/date/date_format.hpp"
#include "app/core/view/events.hpp"
#include "app/core/workspace_activity/screens/navigation/destination.hpp"

namespace orvella::view::authenticated::account_status {

namespace {

namespace account_screen_model = model::initialized::authenticated;
using account_screen_model::active::ready::workflow::ReadyWorkflowEvent;
using components::command::Command;
using components::command::CommandAction;

// Covers the account catalog only; the lock, passphrase and recovery key labels come from other
// catalogs and are looked up where they are used.
std::string account_text(std::string_view key, localization::Locale locale) {
    return std::string(account_strings::catalog::translate(key, localization::as_ref(locale)));
}

// Wraps the workflow event as a root event, the form in which the command carries it. The closing
// `true` marks the command enabled: an action that does not apply is left out by the caller, not
// shown disabled.
Command start_workflow_command(std::string label, std::optional<icon::AppIcon> icon,
                               CommandAction action, ReadyWorkflowEvent event) {
    return {std::move(label), icon, action, active::ready::workflow_root_event(std::move(event)),
            true};
}

// The access state of this client's entry in the account; active when the account does not
// list it.
api::client::ClientAccessState own_access_state(const api::client::ClientSnapshot& snapshot,
                                                const api::client::AccountSnapshot& account) {
    const auto& own_id = snapshot.client().id;
    for (const auto& device : account.devices) {
        // A device can hold several clients, so the match is made on the client id; matching the
        // device could return the state of a neighbouring client.
        for (const auto& client : device.clients) {
            if (client.id == own_id) {
                return client.status;
            }
        }
    }
    return api::client::ClientAccessState::Active;
}

// Id, name and shell come from the snapshot, so the row can be filled even when the account does
// not list this client. Only the status depends on the account.
AccountCurrentDeviceViewModel this_device(const api::client::ClientSnapshot& snapshot,
                                          const api::client::AccountSnapshot& account,
                                          localization::Locale locale) {
    const auto& client = snapshot.client();
    return {
        api::id::to_string(client.id), client.device.name.as_str(), icon::AppIcon::Device,
        shell_value(locale, api::client::details::to_string(client.details.shell_type)),
        account_status_value(locale, api::client::to_string(own_access_state(snapshot, account)))};
}

// Makes one row per client, not per device: a device with two listed clients gives two rows with
// the same name, each with its own revoke command. A second client on this very device is listed
// too, because only client ids are compared.
std::vector<AccountOtherDeviceViewModel> other_devices(const api::client::ClientSnapshot& snapshot,
                                                       const api::client::AccountSnapshot& account,
                                                       localization::Locale locale) {
    const auto& own_id = snapshot.client().id;
    std::vector<AccountOtherDeviceViewModel> rows;
    for (const auto& device : account.devices) {
        for (const auto& client : device.clients) {
            // Pending clients get no row and so cannot be revoked from this list; a client in
            // another state, such as joined, gets both.
            if (client.id == own_id || client.status == api::client::ClientAccessState::Pending) {
                continue;
            }
            std::string id = api::id::to_string(client.id);
            const std::string& name = device.device.name.as_str();
            // The event takes its id while `id` still holds the text. The row below moves `id`
            // away, so building the command after that would leave the event without a dependable
            // target.
            Command revoke{revoke_label(locale), icon::AppIcon::Delete, CommandAction::RevokeDevice,
                           events::authenticated(account_screen_model::AuthenticatedEvent{
                               account_screen_model::AuthenticatedEvent::RevokeClient{id}}),
                           true};
            rows.push_back({std::move(id), name, icon::AppIcon::Device,
                            shell_value(locale, api::client::details::to_string(client.shell_type)),
                            account_status_value(locale, api::client::to_string(client.status)),
                            components::date::instant_date_time_label_for_locale(
                                client.last_seen_at, localization::as_ref(locale)),
                            revoke_confirmation(name, locale), std::move(revoke)});
        }
    }
    return rows;
}

AccountActionsViewModel account_actions(bool has_passphrase, bool workflow_open,
                                        localization::Locale locale) {
    // Begins with the heading and logout alone; the three empty optionals are the commands that
    // start a workflow and are filled in further down.
    AccountActionsViewModel actions{account_text("account.actions.section", locale), std::nullopt,
                                    std::nullopt, std::nullopt,
                                    logout_command(localization::as_ref(locale))};
    // Returning here keeps logout available while no second workflow can be started from these
    // actions.
    if (workflow_open) {
        return actions;
    }
    using security_strings::catalog::translate;
    actions.lock = start_workflow_command(
        std::string(translate("commands.application.lock", localization::as_ref(locale))),
        icon::AppIcon::Lock, CommandAction::LockWorkspace,
        ReadyWorkflowEvent{ReadyWorkflowEvent::StartLock{}});
    // Without a passphrase only this command is missing; lock and recovery key rotation are still
    // offered. A reader of the model therefore has to test each optional by itself and cannot
    // infer one from another.
    if (has_passphrase) {
        actions.change_passphrase =
            start_workflow_command(std::string(translate("commands.application.change_passphrase",
                                                         localization::as_ref(locale))),
                                   std::nullopt, CommandAction::ChangePassphrase,
                                   ReadyWorkflowEvent{ReadyWorkflowEvent::StartChangePassphrase{}});
    }
    actions.rotate_recovery_key =
        start_workflow_command(std::string(auth_strings::catalog::translate(
                                   "auth.recovery_rotate_heading", localization::as_ref(locale))),
                               std::nullopt, CommandAction::RotateRecoveryKey,
                               ReadyWorkflowEvent{ReadyWorkflowEvent::StartRotateRecoveryKey{}});
    return actions;
}

// Offered also while another account workflow is open: the workflow decides what starting it
// then does.
AccountDangerAreaViewModel danger_area(localization::Locale locale) {
    return {account_text("account.delete.heading", locale),
            account_text("account.delete.message", locale),
            account_text("account.delete.accessibility_label", locale),
            start_workflow_command(account_text("account.delete.action", locale),
                                   icon::AppIcon::Delete, CommandAction::DeleteAccount,
                                   ReadyWorkflowEvent{ReadyWorkflowEvent::StartDeleteAccount{}})};
}

}  // namespace

AccountScreenViewModel account_screen_view_model(const api::client::ClientSnapshot& snapshot,
                                                 const api::client::AccountSnapshot& account,
                                                 bool has_passphrase, bool workflow_open,
                                                 localization::Locale locale) {
    // Values are matched to fields by position, and the first nine are all strings, so swapping
    // two would still compile and show the wrong label. Keep this order in step with the struct.
    // The text for having no other devices is filled in even when there are rows, so an empty
    // `other_devices` is the sign to go by.
    return {account_text("account.title", locale),
            account_text("account.device.section", locale),
            account_text("account.device.this_section", locale),
            other_devices_label(locale),
            no_other_devices_message(locale),
            revoke_cancel_label(locale),
            account_text("account.device.platform", locale),
            account_text("account.device.status", locale),
            account_text("account.device.last_seen", locale),
            this_device(snapshot, account, locale),
            other_devices(snapshot, account, locale),
            account_actions(has_passphrase, workflow_open, locale),
            danger_area(locale)};
}

// Carries an event that selects a destination, not one that starts a workflow. `enabled` is passed
// through, so the entry can stay in place while it cannot be chosen.
Command view_account_command(localization::Locale locale, bool enabled) {
    using workspace_activity::screens::WorkspaceDestination;
    return {account_text("commands.application.manage_account", locale), icon::AppIcon::Account,
            CommandAction::ManageAccount,
            active::ready::select_root_event(WorkspaceDestination{WorkspaceDestination::Account{}}),
            enabled};
}

std::string revoke_label(localization::Locale locale) {
    return account_text("account.device.revoke", locale);
}

std::string other_devices_label(localization::Locale locale) {
    return account_text("account.device.other_section", locale);
}

std::string revoke_cancel_label(localization::Locale locale) {
    return account_text("account.device.revoke_cancel", locale);
}

std::string no_other_devices_message(localization::Locale locale) {
    return account_text("account.device.no_others", locale);
}

// Hands the device name over as the value for `name` instead of joining strings, so each
// translation can place it where its grammar needs it. For a device called "Desk" the catalog
// receives the pair name and "Desk".
std::string revoke_confirmation(std::string_view device_name, localization::Locale locale) {
    return account_strings::catalog::translate_with("account.device.revoke_confirmation",
                                                    localization::as_ref(locale),
                                                    {{"name", std::string(device_name)}});
}

}  // namespace orvella::view::authenticated::account_status
