/*
 * Flattens the account of an active session into one list of clients, and turns the plain words
 * for platforms and access states into display names. The list keeps those words as they are,
 * while the account screen passes them through the two display functions for its rows. A word
 * these functions do not know comes back unchanged, so it appears untranslated instead of failing.
 */
#include "app/core/view/authenticated/active/ready/account/account_status.hpp"

#include "app/core/api/client/details.hpp"
#include "app/core/api/client/snapshot.hpp"
#include "app/core/strings/account_strings/catalog.hpp"
#include "app/core/view/components/date/date_format.hpp"

namespace orvella::view::authenticated::account_status {

AccountDeviceViewModel AccountDeviceViewModel::from_client(const api::client::AccountDevice& device,
                                                           const api::client::AccountClient& client,
                                                           std::string_view current_client_id,
                                                           localization::Locale locale) {
    using components::date::instant_date_time_label_for_locale;
    std::string client_id = api::id::to_string(client.id);
    // Has to be settled before the return statement moves `client_id` away.
    const bool is_current = client_id == current_client_id;
    return {std::move(client_id),
            api::id::to_string(device.device.id),
            device.device.name.as_str(),
            {client.shell_type, std::string(api::client::details::to_string(client.shell_type))},
            {client.status, std::string(api::client::to_string(client.status))},
            client.last_seen_at,
            instant_date_time_label_for_locale(client.last_seen_at, localization::as_ref(locale)),
            client.requested_at,
            instant_date_time_label_for_locale(client.requested_at, localization::as_ref(locale)),
            is_current};
}

AccountStatusViewModel account_status_view_model(const api::client::ClientSnapshot& snapshot,
                                                 localization::Locale locale) {
    const auto* active = get_if<api::client::ClientSnapshot::Active>(&snapshot.value);
    // Any other alternative yields the default model, with no ids and an empty list.
    if (active == nullptr) {
        return {};
    }
    // The ids are set before the loop because each row is compared with `current_client_id`, and
    // dereferencing it there relies on it being present.
    AccountStatusViewModel status{
        api::id::to_string(active->client.id), api::id::to_string(active->client.device.id), {}};
    for (const auto& device : active->account->devices) {
        for (const auto& client : device.clients) {
            status.devices.push_back(AccountDeviceViewModel::from_client(
                device, client, *status.current_client_id, locale));
        }
    }
    return status;
}

std::string shell_value(localization::Locale locale, std::string_view platform) {
    if (platform == "web" || platform == "terminal") {
        return std::string(account_strings::catalog::translate(
            platform == "web" ? "account.platform.web" : "account.platform.terminal",
            localization::as_ref(locale)));
    }
    // Brand names are not translated.
    for (const auto& [text, name] :
         {std::pair<std::string_view, std::string_view>{"apple", "Apple"},
          {"android", "Android"},
          {"windows", "Windows"},
          {"linux", "Linux"}}) {
        // The match is exact and case-sensitive: "linux" gives "Linux", while a word outside the
        // table, such as "freebsd", falls through to the end.
        if (platform == text) {
            return std::string(name);
        }
    }
    return std::string(platform);
}

std::string account_status_value(localization::Locale locale, std::string_view access_state) {
    // The list guards the lookup, so an unknown word never becomes a catalog key. "joined" gives
    // the key "account.status.joined"; a further state needs its word here as well as a text in
    // the catalog.
    for (const std::string_view state : {"pending", "joined", "active"}) {
        if (access_state == state) {
            const std::string key = "account.status." + std::string(state);
            return std::string(
                account_strings::catalog::translate(key, localization::as_ref(locale)));
        }
    }
    return std::string(access_state);
}

}  // namespace orvella::view::authenticated::account_status
