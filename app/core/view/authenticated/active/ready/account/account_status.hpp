// The account as the signed-in session reports it: this client, this device and every client of
// the account with its shell, access state and times, for the whole signed-in session.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/api/client/access_state.hpp"
#include "app/core/api/client/shell_type.hpp"
#include "app/core/localization/locale.hpp"
#include "lib/temporal/time.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::api::client {
struct ClientSnapshot;
struct AccountClient;
struct AccountDevice;
}  // namespace orvella::api::client

namespace orvella::view::authenticated::account_status {

// A client's shell with its plain text form ("web"), never localized.
struct ShellTypeValue {
    api::client::details::ShellType value = api::client::details::ShellType::Terminal;
    std::string label;
    friend bool operator==(const ShellTypeValue&, const ShellTypeValue&) = default;
};

// A client's access state with its plain text form ("joined"), never localized.
struct ClientAccessStateValue {
    api::client::ClientAccessState value = api::client::ClientAccessState::Pending;
    std::string label;
    friend bool operator==(const ClientAccessStateValue&, const ClientAccessStateValue&) = default;
};

// One client of the account, on its device.
struct AccountDeviceViewModel {
    std::string client_id;
    std::string device_id;
    std::string device_name;
    ShellTypeValue shell;
    ClientAccessStateValue status;
    temporal::time::Instant last_seen_at;
    std::string last_seen_label;
    temporal::time::Instant requested_at;
    std::string requested_label;
    bool is_current = false;

    // `current_client_id` is this application's client, as text.
    static AccountDeviceViewModel from_client(const api::client::AccountDevice& device,
                                              const api::client::AccountClient& client,
                                              std::string_view current_client_id,
                                              localization::Locale locale);
    friend bool operator==(const AccountDeviceViewModel&, const AccountDeviceViewModel&) = default;
};

struct AccountStatusViewModel {
    // Both present or both absent: absent while the client is pending or joined.
    std::optional<std::string> current_client_id;
    std::optional<std::string> current_device_id;
    // Every client of every device, in the account's order, whatever its access state.
    std::vector<AccountDeviceViewModel> devices;
    friend bool operator==(const AccountStatusViewModel&, const AccountStatusViewModel&) = default;
};

AccountStatusViewModel account_status_view_model(const api::client::ClientSnapshot& snapshot,
                                                 localization::Locale locale);

// The display name of a platform's plain text: "web" and "terminal" localized, "apple",
// "android", "windows" and "linux" as their fixed names, anything else unchanged.
std::string shell_value(localization::Locale locale, std::string_view platform);
// The display name of an access state's plain text; anything else unchanged.
std::string account_status_value(localization::Locale locale, std::string_view access_state);

}  // namespace orvella::view::authenticated::account_status

ORVELLA_WIRE_DEBUG_SAFE(orvella::view::authenticated::account_status::ShellTypeValue);
ORVELLA_WIRE_DEBUG_SAFE(orvella::view::authenticated::account_status::ClientAccessStateValue);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::account_status::ShellTypeValue);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::account_status::ClientAccessStateValue);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::account_status::AccountDeviceViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::account_status::AccountStatusViewModel);
