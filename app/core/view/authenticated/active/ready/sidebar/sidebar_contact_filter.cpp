/*
 * Turns the current contact filter into what the sidebar's filter controls show. Each choice is
 * built from a localized label, a selected flag found by comparing the choice with the filter, and
 * the root event that would select it. Nothing here changes the filter: picking a choice only
 * takes effect through the event it carries. The last function puts both choice lists together
 * with their headings and the search field.
 */
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_contact_filter.hpp"

#include <utility>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/workspace_activity/activity/sidebar_contacts_event.hpp"

namespace orvella::view::authenticated::active::ready::sidebar {

namespace {

using components::catalog_text;
using ::orvella::workspace_activity::activity::ContactLifecycleFilter;
using ::orvella::workspace_activity::activity::SidebarContactsEvent;
using ::orvella::workspace_activity::activity::SidebarContactsFilter;

// Builds the all-groups choice and the single-group choices alike; an empty `group` means all
// groups, in the flag as well as in the event.
SidebarContactGroupFilterChoiceViewModel group_choice(std::string label,
                                                      std::optional<ContactGroup> group,
                                                      const SidebarContactsFilter& filter) {
    // Two empty optionals compare equal, so with no group in the filter the all-groups choice is
    // the selected one. With Guide in the filter, only the Guide choice is.
    return {std::move(label), filter.group == group, group,
            sidebar_contacts_root_event(
                SidebarContactsEvent{SidebarContactsEvent::SelectGroup{group}})};
}

}  // namespace

std::vector<SidebarContactGroupFilterChoiceViewModel> sidebar_contact_group_filter_choices(
    const SidebarContactsFilter& filter, const domain::workspace::WorkspaceReader& reader,
    localization::Locale locale) {
    std::vector<SidebarContactGroupFilterChoiceViewModel> choices;
    // One all-groups choice plus the four groups.
    choices.reserve(5);
    choices.push_back(
        group_choice(catalog_text("active.sidebar.all_groups", locale), std::nullopt, filter));
    // This list fixes which groups are offered and in what order; a new group does not appear
    // until it is added.
    for (const auto group :
         {ContactGroup::Align, ContactGroup::Partner, ContactGroup::Guide, ContactGroup::Network}) {
        // The group's name comes from the workspace document, so the label follows the name held
        // there.
        choices.push_back(group_choice(
            contact_group::group_display_name(
                group, domain::workspace::group_name(reader.document(), group), locale),
            group, filter));
    }
    return choices;
}

std::vector<SidebarContactLifecycleFilterChoiceViewModel> sidebar_contact_lifecycle_filter_choices(
    const SidebarContactsFilter& filter, localization::Locale locale) {
    // Ties the enum sent to the view to the one the filter uses. They are separate types, so each
    // entry must name the same state in both.
    struct Choice {
        const char* key;
        ContactLifecycleFilterViewModel value;
        ContactLifecycleFilter lifecycle;
    };
    static constexpr Choice kChoices[] = {
        {"active.sidebar.lifecycle.active", ContactLifecycleFilterViewModel::Active,
         ContactLifecycleFilter::Active},
        {"active.sidebar.lifecycle.inactive", ContactLifecycleFilterViewModel::Inactive,
         ContactLifecycleFilter::Inactive},
        {"active.sidebar.lifecycle.all", ContactLifecycleFilterViewModel::All,
         ContactLifecycleFilter::All},
    };
    std::vector<SidebarContactLifecycleFilterChoiceViewModel> choices;
    choices.reserve(3);
    // With the filter at Inactive, the flags come out false, true, false, and the third choice
    // still carries SelectLifecycle with All.
    for (const auto& choice : kChoices) {
        choices.push_back(
            {catalog_text(choice.key, locale), filter.lifecycle == choice.lifecycle, choice.value,
             sidebar_contacts_root_event(
                 SidebarContactsEvent{SidebarContactsEvent::SelectLifecycle{choice.lifecycle}})});
    }
    return choices;
}

SidebarContactsFilterViewModel sidebar_contacts_filter_view_model(
    const SidebarContactsFilter& filter, const forms::forms::text::content::TextContent& search,
    const domain::workspace::WorkspaceReader& reader, localization::Locale locale) {
    // The values fill the fields by position, so their order must follow the declaration of
    // SidebarContactsFilterViewModel. Several neighbours are strings, and swapping two of those
    // would still compile.
    return {
        catalog_text("active.sidebar.filter", locale),
        catalog_text("active.sidebar.group_filter", locale),
        sidebar_contact_group_filter_choices(filter, reader, locale),
        catalog_text("active.sidebar.lifecycle_filter", locale),
        sidebar_contact_lifecycle_filter_choices(filter, locale),
        {catalog_text("active.sidebar.search_prompt", locale), std::nullopt, search,
         components::text::TextInputKind::SingleLine, components::text::TextInputDisplay::Plain}};
}

}  // namespace orvella::view::authenticated::active::ready::sidebar
