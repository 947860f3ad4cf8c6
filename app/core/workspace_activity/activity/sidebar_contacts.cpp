/*
 * Decides which contact summaries the sidebar's filter lets through, and turns filters and events
 * into text. Each summary becomes a selected contact first; its group, activation state, name and
 * context are then tested together, with the search going through one case-insensitive comparison.
 * The text functions build on one another, from group and page up to whole filter and event.
 * Nothing here keeps state between calls.
 */
#include "app/core/workspace_activity/activity/sidebar_contacts.hpp"

#include <utility>

#include "app/core/domain/profile/people.hpp"
#include "app/core/workspace_activity/task_selection/text_search.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::activity {

namespace {

std::string group_debug(const std::optional<ContactGroup>& group) {
    if (!group) {
        return "None";
    }
    std::string name(documents::people::group::to_string(*group));
    // Only the first character is raised, by the distance between 'a' and 'A', so a name such as
    // "guide" would give "Some(Guide)". The name must not be empty and must start with a lowercase
    // ASCII letter.
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return "Some(" + name + ")";
}

std::string pagination_debug(const screens::tasks::ListPagination& pagination) {
    const auto* limited =
        orvella::get_if<screens::tasks::PaginationPolicy::Limited>(&pagination.policy.value);
    return std::string("ListPagination { policy: ") + (limited ? "Limited" : "Unlimited") +
           ", offset: " + std::to_string(pagination.offset.value) + " }";
}

}  // namespace

std::string to_string(ContactLifecycleFilter filter) {
    switch (filter) {
        case ContactLifecycleFilter::Active:
            return "active";
        case ContactLifecycleFilter::Inactive:
            return "inactive";
        // Leaving the switch lets All share the final return, so every path yields a string
        // without a default case.
        case ContactLifecycleFilter::All:
            break;
    }
    return "all";
}

std::string debug_string(ContactLifecycleFilter filter) {
    auto text = to_string(filter);
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// Consumes the filter it is called on. No text removes an earlier search; group, lifecycle and
// page are carried over.
SidebarContactsFilter SidebarContactsFilter::with_search(
    std::optional<primitives::string::NonEmptyString> text) && {
    search.reset();
    if (text) {
        search = screens::tasks::ListSearch{std::move(*text).into_string()};
    }
    return std::move(*this);
}

bool SidebarContactsFilter::includes_contact(ContactGroup contact_group, bool inactive,
                                             std::string_view display_name,
                                             std::string_view context) const {
    // An unset group accepts every group.
    if (group && *group != contact_group) {
        return false;
    }
    if ((lifecycle == ContactLifecycleFilter::Active && inactive) ||
        (lifecycle == ContactLifecycleFilter::Inactive && !inactive)) {
        return false;
    }
    if (!search) {
        return true;
    }
    // The whole query must lie in one of the two texts; a query that starts in the name and ends
    // in the context does not match.
    return search_matches(search->value, display_name) || search_matches(search->value, context);
}

std::vector<contact_selection::SelectedContact> SidebarContactsFilter::select(
    const domain::profile::ContactSummaries& summaries) const {
    std::vector<contact_selection::SelectedContact> selected;
    // The filter's pagination is not applied here, so callers get every match.
    for (const auto& summary : summaries) {
        auto contact = contact_selection::SelectedContact::from_summary(summary);
        if (contact && includes_contact(contact->group,
                                        contact->lifecycle ==
                                            documents::people::contact::ContactLifecycle::Inactive,
                                        summary.display_name, summary.context)) {
            selected.push_back(*contact);
        }
    }
    return selected;
}

std::string debug_string(const SidebarContactsFilter& filter) {
    return "SidebarContactsFilter { group: " + group_debug(filter.group) +
           ", lifecycle: " + debug_string(filter.lifecycle) +
           ", search: " + (filter.search ? "Some(ListSearch([REDACTED]))" : "None") +
           ", pagination: " + pagination_debug(filter.pagination) + " }";
}

std::string to_string(const SidebarContactsEvent& event) {
    using E = SidebarContactsEvent;
    return orvella::visit(
        orvella::Overloaded{
            [](const E::Filter& e) { return "filter " + debug_string(e.filter); },
            [](const E::SelectGroup& e) { return "select group " + group_debug(e.group); },
            [](const E::SelectLifecycle& e) {
                return "select lifecycle " + to_string(e.lifecycle);
            },
            [](const E::Search& e) {
                return "search " + forms::forms::text::content::debug_string(e.text);
            }},
        event.value);
}

bool search_matches(std::string_view query, std::string_view text) {
    // The argument order flips here: the helper takes the text to look in first.
    return task_selection::filter::contains_ignoring_case(text, query);
}

}  // namespace orvella::workspace_activity::activity
