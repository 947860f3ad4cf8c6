// The open workspace's account screen: this client, the other clients with a revoke command
// each, the account actions and the danger area that deletes the account.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/localization/locale.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/icon.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::api::client {
struct ClientSnapshot;
struct AccountSnapshot;
}  // namespace orvella::api::client

namespace orvella::view::authenticated::account_status {

struct AccountCurrentDeviceViewModel {
    std::string id;
    std::string name;
    icon::AppIcon icon = icon::AppIcon::Device;
    std::string platform;
    std::string status;
    friend bool operator==(const AccountCurrentDeviceViewModel&,
                           const AccountCurrentDeviceViewModel&) = default;
};

struct AccountOtherDeviceViewModel {
    std::string id;
    std::string name;
    icon::AppIcon icon = icon::AppIcon::Device;
    std::string platform;
    std::string status;
    std::string last_seen;
    // The question the shell asks before it sends `revoke`'s event.
    std::string revoke_confirmation;
    components::command::Command revoke;
    friend bool operator==(const AccountOtherDeviceViewModel&,
                           const AccountOtherDeviceViewModel&) = default;
};

struct AccountActionsViewModel {
    std::string heading;
    // The three are absent together while an account workflow is open.
    std::optional<components::command::Command> lock;
    std::optional<components::command::Command> change_passphrase;
    std::optional<components::command::Command> rotate_recovery_key;
    components::command::Command logout;
    friend bool operator==(const AccountActionsViewModel&,
                           const AccountActionsViewModel&) = default;
};

struct AccountDangerAreaViewModel {
    std::string heading;
    std::string message;
    std::string accessibility_label;
    components::command::Command delete_account;
    friend bool operator==(const AccountDangerAreaViewModel&,
                           const AccountDangerAreaViewModel&) = default;
};

struct AccountScreenViewModel {
    std::string title;
    std::string devices_section_title;
    std::string this_device_section_title;
    std::string other_devices_section_title;
    std::string no_other_devices_message;
    std::string revoke_cancel_label;
    std::string device_platform_label;
    std::string device_status_label;
    std::string device_last_seen_label;
    AccountCurrentDeviceViewModel this_device;
    std::vector<AccountOtherDeviceViewModel> other_devices;
    AccountActionsViewModel account_actions;
    AccountDangerAreaViewModel danger_area;
    friend bool operator==(const AccountScreenViewModel&, const AccountScreenViewModel&) = default;
};

// `has_passphrase`: the session holds a passphrase that is not empty; `workflow_open`: the ready
// workspace has an account workflow open.
AccountScreenViewModel account_screen_view_model(const api::client::ClientSnapshot& snapshot,
                                                 const api::client::AccountSnapshot& account,
                                                 bool has_passphrase, bool workflow_open,
                                                 localization::Locale locale);

// Single texts of the screen, for the shell's confirmation of a revoke.
std::string revoke_label(localization::Locale locale);
std::string other_devices_label(localization::Locale locale);
std::string revoke_cancel_label(localization::Locale locale);
std::string no_other_devices_message(localization::Locale locale);
std::string revoke_confirmation(std::string_view device_name, localization::Locale locale);

// Opens the account screen from the sidebar.
components::command::Command view_account_command(localization::Locale locale, bool enabled);

}  // namespace orvella::view::authenticated::account_status

ORVELLA_WIRE_DECLARE(orvella::view::authenticated::account_status::AccountCurrentDeviceViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::account_status::AccountOtherDeviceViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::account_status::AccountActionsViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::account_status::AccountDangerAreaViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::account_status::AccountScreenViewModel);
