// The identifiers made from an element's place or its record: a menu item's index, a device's or a
// client's id, a help link's key. Each argument goes in verbatim, a number as its decimal text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvella::identifiers {

namespace application {
// The command's position in the screen's command menu.
inline std::string screen_command_menu_button(std::size_t index) {
    return "app.screen.command." + std::to_string(index) + ".menu.button";
}
// The item's position in the Navigation menu.
inline std::string navigation_menu_button(std::size_t index) {
    return "app.navigation." + std::to_string(index) + ".menu.button";
}
inline std::string navigation_contact_menu_button(std::size_t index) {
    return "app.navigation.contact." + std::to_string(index) + ".menu.button";
}
// "orvella", "terms" or "privacy".
inline std::string help_menu_button(std::string_view key) {
    return "app.help." + std::string(key) + ".menu.button";
}
}  // namespace application

namespace account {
inline std::string device(std::string_view id) {
    return "account.device." + std::string(id);
}
inline std::string device_status(std::string_view id) {
    return device(id) + ".status";
}
inline std::string device_revoke(std::string_view id) {
    return device(id) + ".revoke";
}
}  // namespace account

namespace admission {
inline std::string client_admit_button(std::string_view client_id) {
    return "admission.client." + std::string(client_id) + ".admit.button";
}
inline std::string client_reject_button(std::string_view client_id) {
    return "admission.client." + std::string(client_id) + ".reject.button";
}
}  // namespace admission

}  // namespace orvella::identifiers
