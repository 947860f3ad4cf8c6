// The sidebar's contact filter: group, activation state and a search that lower-cases in full
// Unicode (not case folding) over the display name and the context.
#include "app/core/workspace_activity/activity/sidebar_contacts.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/domain/profile/people.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"

namespace orvella::workspace_activity::activity {
namespace {

TEST(SidebarContactsSearch, LowerCasesBothSidesWithoutFolding) {
    struct Case {
        std::string query;
        std::string text;
        bool matches;
    };
    // "straße" stays the same in lower case while "STRASSE" becomes "strasse", so they differ;
    // case folding would turn ß into ss and match. Lower-casing İ in full gives an i and a
    // combining dot, so the query with that dot is found, but "ist" is not, because the dot sits
    // between the i and the s. The query is one substring: the space in "love lace" keeps it from
    // matching "Lovelace".
    const std::vector<Case> cases{
        {"ADA", "ada lovelace", true},
        {"ada", "ADA LOVELACE", true},
        {"", "anything", true},
        {"straße", "STRASSE", false},
        {"i̇", "İstanbul", true},
        {"ist", "İstanbul", false},
        {"love lace", "Ada Lovelace", false},
        {"NNA", "Anna", true},
        {"ann@", "Anna", false},
        // The Kelvin sign lower-cases to an ASCII k.
        {"\u212A", "Ken Thompson", true},
        {"k", "\u212Aen", true},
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
    // Sets the search alone, so the group stays open and the lifecycle stays at Active, as the
    // debug string further down shows.
    const auto searching = [](std::string text) {
        return SidebarContactsFilter{}.with_search(
            primitives::string::NonEmptyString::from_optional(std::move(text)));
    };
    // The default filter takes any group but only active contacts, which the first two rows show
    // by flipping `inactive`. "NAVY" occurs only in the context and "grace" only in the display
    // name, so between them the rows prove that both texts are searched.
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
    // The search text is redacted, so printing a filter, as the failure messages above do, does
    // not reveal what was typed.
    EXPECT_EQ(debug_string(searching("x")),
              "SidebarContactsFilter { group: None, lifecycle: Active, search: "
              "Some(ListSearch([REDACTED])), pagination: ListPagination { policy: Unlimited, "
              "offset: 0 } }");
}

TEST(SidebarContactsFilter, SelectsContactsOnlyNeverTheUser) {
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    testing::day("2026-03-02"));
    const auto grace = subject.add_contact("Grace", ContactGroup::Guide);
    const auto henry = subject.add_contact("Henry", ContactGroup::Guide);
    // Grace and Henry share a group, so this deactivation is all that lets the default filter tell
    // them apart.
    ASSERT_TRUE(subject.store().apply_operation(
        domain::people::contact::deactivate::DeactivateContactOperation{henry}));
    const auto& document = subject.document();
    domain::profile::ContactSummaries summaries;
    // The user goes into the same list as the contacts, so `select` itself has to leave it out.
    summaries.push_back(domain::profile::IndividualSummary::user(document));
    summaries.push_back(*domain::profile::IndividualSummary::contact(document, grace));
    summaries.push_back(*domain::profile::IndividualSummary::contact(document, henry));

    const auto ids = [&](const SidebarContactsFilter& filter) {
        std::vector<documents::id::ContactId> selected;
        for (const auto& contact : filter.select(summaries)) {
            selected.push_back(contact.id);
        }
        return selected;
    };
    EXPECT_EQ(ids(SidebarContactsFilter{}), std::vector<documents::id::ContactId>{grace});
    // No group, lifecycle or search narrows the contacts here, so the user's absence comes from
    // `select` alone. Comparing vectors also fixes the order: Grace before Henry, as in
    // `summaries`.
    EXPECT_EQ(ids({std::nullopt, ContactLifecycleFilter::All, {}, {}}),
              (std::vector<documents::id::ContactId>{grace, henry}));
    EXPECT_TRUE(ids({ContactGroup::Align, ContactLifecycleFilter::All, {}, {}}).empty());
}

}  // namespace
}  // namespace orvella::workspace_activity::activity
