// What the windows do to the sidebar's contact list, and the list's whole filter: a group, an
// activation state, a search text and a page. The integration's contacts query carries the same
// filter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/documents/people/group.hpp"
#include "app/core/documents/people/people_wire.hpp"
#include "app/core/forms/text/content.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_values.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::primitives::string {
class NonEmptyString;
}

namespace orvella {
template <class T>
class ChunkedList;
}

namespace orvella::domain::profile {
struct IndividualSummary;
using ContactSummaries = ChunkedList<IndividualSummary>;
}  // namespace orvella::domain::profile

namespace orvella::workspace_activity::contact_selection {
struct SelectedContact;
}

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
        const domain::profile::ContactSummaries& summaries) const;

    friend bool operator==(const SidebarContactsFilter&, const SidebarContactsFilter&) = default;
};

// A structure "SidebarContactsFilter" with the fields group, lifecycle, search, pagination.
std::string debug_string(const SidebarContactsFilter& filter);

struct SidebarContactsEvent {
    struct Filter {
        SidebarContactsFilter filter;
        friend bool operator==(const Filter&, const Filter&) = default;
    };
    struct SelectGroup {
        std::optional<ContactGroup> group;
        friend bool operator==(const SelectGroup&, const SelectGroup&) = default;
    };
    struct SelectLifecycle {
        ContactLifecycleFilter lifecycle = ContactLifecycleFilter::Active;
        friend bool operator==(const SelectLifecycle&, const SelectLifecycle&) = default;
    };
    struct Search {
        forms::forms::text::content::TextContent text;
        friend bool operator==(const Search&, const Search&) = default;
    };
    Variant<Filter, SelectGroup, SelectLifecycle, Search> value;
    friend bool operator==(const SidebarContactsEvent&, const SidebarContactsEvent&) = default;
};

// "filter …", "select group …", "select lifecycle active", "search …" (the text stays hidden).
std::string to_string(const SidebarContactsEvent& event);

}  // namespace orvella::workspace_activity::activity

ORVELLA_WIRE_ENUM(orvella::workspace_activity::activity::ContactLifecycleFilter,
                  "ContactLifecycleFilter", Active, Inactive, All);
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::activity::SidebarContactsEvent,
                     "SidebarContactsEvent", 4, filter, selectGroup, selectLifecycle, search);
// The integration's contacts query carries the filter too.
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::activity::SidebarContactsFilter);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::activity::SidebarContactsEvent);
