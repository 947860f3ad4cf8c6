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

namespace sidebar {
// The group's segment: "align", "partner", "guide" or "network".
inline std::string group_tile(std::string_view segment) {
    return "sidebar.group." + std::string(segment) + ".tile";
}
// A contact's identifier, or "user" for the user's own row.
inline std::string photo(std::string_view id) {
    return "sidebar.person." + std::string(id) + ".photo";
}
inline std::string contact_row(std::string_view id) {
    return "sidebar.contact." + std::string(id) + ".row";
}
inline std::string contact_edit_menu(std::string_view id) {
    return "sidebar.contact." + std::string(id) + ".edit.menu";
}
inline std::string contact_lifecycle_menu(std::string_view id) {
    return "sidebar.contact." + std::string(id) + ".lifecycle.menu";
}
inline std::string contact_edit_swipe(std::string_view id) {
    return "sidebar.contact." + std::string(id) + ".edit.swipe";
}
inline std::string contact_lifecycle_swipe(std::string_view id) {
    return "sidebar.contact." + std::string(id) + ".lifecycle.swipe";
}
// The group's segment, or "all" for the choice of every group.
inline std::string group_filter(std::string_view segment) {
    return "sidebar.contacts.filter.group." + std::string(segment);
}
// "active", "inactive" or "all".
inline std::string lifecycle_filter(std::string_view segment) {
    return "sidebar.contacts.filter.lifecycle." + std::string(segment);
}
}  // namespace sidebar

namespace contact_group_move {
// The element offering the moves, then the command's position among them.
inline std::string command(std::string_view base, std::size_t index) {
    return std::string(base) + ".move-group." + std::to_string(index) + ".button";
}
}  // namespace contact_group_move

namespace onboarding_goal {
inline std::string page(std::string_view id) {
    return "onboarding.goal.page." + std::string(id);
}
}  // namespace onboarding_goal

// A group's segment is its stored name: "align", "partner", "guide", "network".
namespace onboarding_people {
// The group comes first.
inline std::string contact_row(std::string_view id, std::string_view group) {
    return "onboarding.people.group." + std::string(group) + ".contact." + std::string(id) + ".row";
}
inline std::string group_name(std::string_view segment) {
    return "onboarding.people.group." + std::string(segment) + ".name";
}
inline std::string contact_name(std::string_view id) {
    return "onboarding.people.contact." + std::string(id) + ".name";
}
inline std::string contact_context(std::string_view id) {
    return "onboarding.people.contact." + std::string(id) + ".context";
}
// Why the contact's picture is not saved yet.
inline std::string contact_picture_refusal(std::string_view id) {
    return "onboarding.people.contact." + std::string(id) + ".picture.error";
}
inline std::string contact_edit_button(std::string_view id) {
    return "onboarding.people.contact." + std::string(id) + ".edit.button";
}
inline std::string contact_delete_button(std::string_view id) {
    return "onboarding.people.contact." + std::string(id) + ".delete.button";
}
}  // namespace onboarding_people

namespace onboarding_review {
inline std::string group(std::string_view segment) {
    return "onboarding.review.group." + std::string(segment);
}
inline std::string group_context_input(std::string_view segment) {
    return group(segment) + ".context.input";
}
inline std::string contact_name(std::string_view id) {
    return "onboarding.review.contact." + std::string(id) + ".name";
}
}  // namespace onboarding_review

namespace tasks {
// A row's menu items and swipe actions: "tasks.task.<id>.edit.menu", "tasks.task.<id>.edit.swipe".
inline std::string task_row_command(std::string_view id, std::string_view suffix) {
    return "tasks.task." + std::string(id) + "." + std::string(suffix);
}
inline std::string task_date_command(std::string_view task_id) {
    return "tasks.task." + std::string(task_id) + ".date";
}
inline std::string occurrence_date_command(std::string_view occurrence_id) {
    return "tasks.occurrence." + std::string(occurrence_id) + ".date";
}
inline std::string detail_task(std::string_view id) {
    return "tasks.detail.task." + std::string(id);
}
inline std::string detail_entry(std::string_view id) {
    return "tasks.detail.entry." + std::string(id);
}
inline std::string status_filter_button(std::string_view value) {
    return "tasks.task.filter.status." + std::string(value) + ".button";
}
inline std::string kind_filter_button(std::string_view value) {
    return "tasks.task.filter.kind." + std::string(value) + ".button";
}
inline std::string scope_filter_button(std::string_view id) {
    return "tasks.task.filter.scope." + std::string(id) + ".button";
}
inline std::string owner_filter_button(std::string_view id) {
    return "tasks.task.filter.owner." + std::string(id) + ".button";
}
inline std::string sentiment_filter_button(std::string_view id) {
    return "tasks.filter.sentiment." + std::string(id) + ".button";
}
}  // namespace tasks

}  // namespace orvella::identifiers
