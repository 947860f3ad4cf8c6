// The filter of the sidebar's contact list: a group, an activation state and a search over
// display names and contexts. The ready model keeps it; the list is selected through it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/domain/profile/summary.hpp"
#include "app/core/forms/text/content.hpp"
#include "app/core/primitives/string.hpp"
#include "app/core/workspace_activity/contact_selection/selected_contact.hpp"
#include "app/core/workspace_activity/screens/tasks/filters.hpp"

namespace orvella::workspace_activity::activity {

using documents::people::group::ContactGroup;

enum class ContactLifecycleFilter : std::uint32_t { Active, Inactive, All };

// "active", "inactive", "all".
std::string to_string(ContactLifecycleFilter filter);
// "Active", "Inactive", "All".
std::string debug_string(ContactLifecycleFilter filter);

struct SidebarContactsFilter {
    std::optional<ContactGroup> group;
    ContactLifecycleFilter lifecycle = ContactLifecycleFilter::Active;
    std::optional<screens::tasks::ListSearch> search;
    screens::tasks::ListPagination pagination;

    SidebarContactsFilter with_search(std::optional<primitives::string::NonEmptyString> text) &&;
    bool includes_contact(ContactGroup contact_group, bool inactive, std::string_view display_name,
                          std::string_view context) const;
    // The contacts of the summaries this filter lets through, in their order; never the user.
    std::vector<contact_selection::SelectedContact> select(
        const std::vector<domain::profile::IndividualSummary>& summaries) const;
};

// A structure "SidebarContactsFilter" with the fields group, lifecycle, search, pagination.
std::string debug_string(const SidebarContactsFilter& filter);

struct SidebarContactsEvent {
    struct Filter {
        SidebarContactsFilter filter;
    };
    struct SelectGroup {
        std::optional<ContactGroup> group;
    };
    struct SelectLifecycle {
        ContactLifecycleFilter lifecycle = ContactLifecycleFilter::Active;
    };
    struct Search {
        forms::forms::text::content::TextContent text;
    };
    Variant<Filter, SelectGroup, SelectLifecycle, Search> value;
};

// "filter …", "select group …", "select lifecycle active", "search …" (the text stays hidden).
std::string to_string(const SidebarContactsEvent& event);

// Whether the text contains the query, both lower-cased in full Unicode; an empty query matches.
bool search_matches(std::string_view query, std::string_view text);

}  // namespace orvella::workspace_activity::activity
