// What the sidebar's tests share: contacts with open commands of their own, sections, and a whole
// sidebar view model around them with every command enabled.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_models.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/tests/workspace_fixtures.hpp"

namespace orvella::kit::sidebar::testing {

using workspace::testing::opens;

// "00000000-0000-4000-8000-000000000042" for 42.
inline std::string contact_id(int number) {
    // The prefix has 24 characters and the number fills 12, which makes 36 plus the terminating
    // null. Numbers should not be negative, since a minus sign would take one of the digit places.
    char text[37];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", number);
    return text;
}

// A command whose event opens the contact, so every contact's command is its own.
inline Command opens_contact(const std::string& id, bool enabled = true) {
    using ::orvella::workspace_activity::screens::IndividualScreenSelection;
    using ::orvella::workspace_activity::screens::WorkspaceDestination;
    // The text is parsed as a document identifier and then wrapped as the domain's value. Both the
    // parse and its unwrapping rely on a well-formed identifier, such as one from `contact_id`.
    const auto value =
        domain_identifiers::ContactIdValue::from(documents::id::ContactId::from_str(id).value());
    return workspace::active_models::select_root_command(
        "Open", view::icon::AppIcon::Account,
        view::components::command::CommandAction::NavigateContact,
        WorkspaceDestination{WorkspaceDestination::Individual{
            IndividualScreenSelection{IndividualScreenSelection::Contact{value}}}},
        enabled);
}

inline GroupModel group_model(ContactGroup group) {
    // The three arrays are read at the group's numeric value, so they must list the groups in the
    // order of the enumerators, starting at zero. A new group needs an entry in each of them, or
    // the lookup would run past the end.
    const char* names[] = {"Align", "Partner", "Guide", "Network"};
    const view::icon::AppIcon icons[] = {view::icon::AppIcon::Align, view::icon::AppIcon::Partner,
                                         view::icon::AppIcon::Guide, view::icon::AppIcon::Network};
    const view::color::AppColor colors[] = {
        view::color::AppColor::Align, view::color::AppColor::Partner, view::color::AppColor::Guide,
        view::color::AppColor::Network};
    const auto at = static_cast<std::size_t>(group);
    return {group, names[at], std::nullopt, icons[at], colors[at]};
}

inline ContactModel contact(int number, std::string name,
                            ContactGroup group = ContactGroup::Partner, bool inactive = false) {
    // A row whose fields agree with one another: the identifier comes from the number, the group's
    // name, icon and colour from `group_model`, and the lifecycle's value and label from the same
    // flag.
    ContactModel row;
    row.id = contact_id(number);
    row.name = std::move(name);
    row.group = group_model(group);
    row.lifecycle = {
        inactive ? models::ContactLifecycle::Inactive : models::ContactLifecycle::Active,
        inactive ? "Inactive" : "Active"};
    // Tied to the row's identifier, so a test can tell from the event which contact was opened.
    // The edit command below gets just the group and a label, so it does not tell two contacts of
    // one group apart.
    row.open = opens_contact(row.id);
    row.edit = opens(group, "Edit Contact");
    return row;
}

inline SectionModel section(ContactGroup group, const std::vector<ContactModel>& contacts) {
    // The rows are copied through iterators, so the caller's list stays as it was and may be used
    // for another section.
    return {group_model(group), std::nullopt, {contacts.begin(), contacts.end()}, {}};
}

// Zero is still a figure here: `count(0)` reads "0", while `empty_count()` shows no figure and is
// read out by its text.
inline CountModel count(std::uint64_t value) {
    return {CountModel::Count{value}};
}

inline CountModel empty_count() {
    return {CountModel::Empty{"No contacts"}};
}

// Tasks, the user, the four groups (partner empty), add contact, the filter and the status.
inline SidebarModel sidebar_model(std::vector<SectionModel> sections = {},
                                  std::optional<SelectionModel> selection = std::nullopt) {
    // Tests change single fields of the returned model and apply it again, so it is built afresh
    // at every call and shares nothing between them.
    SidebarModel model;
    model.title = "People";
    // Four digits, so that the figure has a thousands separator where the locale uses one.
    model.tasks = {"Tasks", view::icon::AppIcon::Tasks, view::color::AppColor::Tasks, count(1234),
                   opens(ContactGroup::Align, "Tasks", true,
                         view::components::command::CommandAction::NavigateTasks)};
    model.user.label = "Me";
    model.user.name = "Ada Lovelace";
    // The three commands of the user are made with different groups as well as different actions.
    model.user.open = opens(ContactGroup::Partner, "Me", true,
                            view::components::command::CommandAction::NavigateUser);
    model.user.edit = opens(ContactGroup::Guide, "Edit Profile", true,
                            view::components::command::CommandAction::EditUser);
    model.user.account = opens(ContactGroup::Network, "Manage Account", true,
                               view::components::command::CommandAction::ManageAccount);
    model.status.connection_status =
        view::authenticated::cloud_session::ConnectionStatusViewModel::Online;
    model.add_contact = opens(ContactGroup::Align, "Add Contact", true,
                              view::components::command::CommandAction::AddContact);
    model.selection = std::move(selection);
    for (const auto group :
         {ContactGroup::Align, ContactGroup::Partner, ContactGroup::Guide, ContactGroup::Network}) {
        // The groups are added in the order of the list above, with 3 as the figure for those that
        // are not empty. Each open command is made with its own group and carries that group's
        // name.
        model.contact_groups.push_back({group_model(group),
                                        "Help for the group",
                                        group == ContactGroup::Partner ? empty_count() : count(3),
                                        opens(group, group_model(group).name),
                                        {}});
    }
    model.contacts_label = "Others";
    model.contact_sections = std::move(sections);
    auto& filter = model.contact_filter;
    filter.label = "Filter";
    filter.group_label = "Group";
    filter.lifecycle_label = "Status";
    // Tests reach the choices by position: 0 is All Groups, which starts selected and has no group
    // of its own, and 1 is Guide.
    filter.group_choices.push_back(
        {"All Groups", true, std::nullopt, opens(ContactGroup::Align).event});
    filter.group_choices.push_back(
        {"Guide", false, ContactGroup::Guide, opens(ContactGroup::Guide).event});
    using Lifecycle = models::ContactLifecycleFilterViewModel;
    // Position 0 is Active and 1 is All, neither selected. Together with the group choices above,
    // the four take their events from four different groups, so a test can check which choice was
    // triggered.
    filter.lifecycle_choices.push_back(
        {"Active", false, Lifecycle::Active, opens(ContactGroup::Partner).event});
    filter.lifecycle_choices.push_back(
        {"All", false, Lifecycle::All, opens(ContactGroup::Network).event});
    filter.search.label = "Search";
    model.photo_label = "Avatar";
    return model;
}

inline SelectionModel selected_contact(int number) {
    // Uses the same identifier as `contact(number, ...)`, so `selected_contact(5)` selects the row
    // built by `contact(5, ...)`.
    return {SelectionModel::Contact{contact_id(number)}};
}

}  // namespace orvella::kit::sidebar::testing
