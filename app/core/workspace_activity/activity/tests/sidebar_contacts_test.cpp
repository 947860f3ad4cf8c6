// The sidebar's contact filter: group, activation state and a search that lower-cases in full
// Unicode (not case folding) over the display name and the context.
#include "app/core/workspace_activity/activity/sidebar_contacts.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvella::workspace_activity::root {
namespace {

TEST(SidebarContactsSearch, LowerCasesBothSidesWithoutFolding) {
    struct Case {
        std::string query;
        std::string text;
        bool matches;
    };
    const std::vector<Case> cases{
        {"ADA", "ada lovelace", true},
        {"ada", "ADA LOVELACE", true},
        {"", "anything", true},
        {"straße", "STRASSE", false},
        {"i̇", "İstanbul", true},
        {"ist", "İstanbul", false},
        {"love lace", "Ada Lovelace", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(search_matches(c.query, c.text), c.matches) << c.query << " in " << c.text;
    }
}

TEST(SidebarContactsFilter, GroupLifecycleAndSearchEachNarrow) {
    struct Case {
        SidebarContactsFilter filter;
        ContactGroup group;
        bool inactive;
        bool included;
    };
    const auto searching = [](std::string text) {
        return SidebarContactsFilter{}.with_search(
            primitives::string::NonEmptyString::from_optional(std::move(text)));
    };
    const std::vector<Case> cases{
        {SidebarContactsFilter{}, ContactGroup::Guide, false, true},
        {SidebarContactsFilter{}, ContactGroup::Guide, true, false},
        {{ContactGroup::Align, ContactLifecycleFilter::All, {}, {}},
         ContactGroup::Guide,
         false,
         false},
        {{std::nullopt, ContactLifecycleFilter::Inactive, {}, {}},
         ContactGroup::Guide,
         false,
         false},
        {{std::nullopt, ContactLifecycleFilter::All, {}, {}}, ContactGroup::Guide, true, true},
        {searching("NAVY"), ContactGroup::Guide, false, true},
        {searching("grace"), ContactGroup::Guide, false, true},
        {searching("army"), ContactGroup::Guide, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.filter.includes_contact(c.group, c.inactive, "Grace Hopper", "Navy admiral"),
                  c.included)
            << debug_string(c.filter);
    }
    EXPECT_EQ(debug_string(searching("x")),
              "SidebarContactsFilter { group: None, lifecycle: Active, search: "
              "Some(ListSearch([REDACTED])), pagination: ListPagination { policy: Unlimited, "
              "offset: 0 } }");
}

}  // namespace
}  // namespace orvella::workspace_activity::root
