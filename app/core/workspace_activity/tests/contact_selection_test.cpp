// Contacts selected from individual summaries, and pages cut from the selection.
#include <gtest/gtest.h>

#include <vector>

#include "app/core/workspace_activity/contact_selection/selected_contact.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"

namespace orvella::workspace_activity::contact_selection {
namespace {

// A selection needs both a group and a lifecycle. The user's summary lacks them and is turned
// down, while a contact's summary gives both.
TEST(ContactSelection, OnlyContactsWithGroupAndLifecycleAreSelected) {
    auto document = testing::active_workspace();
    const auto grace = documents::id::ContactId::generate();
    // Written straight into the document, which allows an inactive contact without running a
    // deactivation first.
    document.contacts.emplace(
        grace, documents::people::contact::ContactDocument{
                   "Grace", "Hopper", documents::people::group::ContactGroup::Guide,
                   documents::people::contact::ContactLifecycle::Inactive, "", std::nullopt});
    const auto user = domain::profile::IndividualSummary::user(document);
    const auto contact = domain::profile::IndividualSummary::contact(document, grace);
    ASSERT_TRUE(contact);

    EXPECT_FALSE(SelectedContact::from_summary(user));
    const auto selected = SelectedContact::from_summary(*contact);
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->id, grace);
    // Compares addresses: the selection points to the caller's summary and makes no copy, so the
    // summary has to outlive it.
    EXPECT_EQ(selected->summary, &*contact);
    EXPECT_EQ(selected->group, documents::people::group::ContactGroup::Guide);
    EXPECT_EQ(selected->lifecycle, documents::people::contact::ContactLifecycle::Inactive);
}

TEST(ContactSelection, PagesSkipThenKeepAtMostTheLimit) {
    // One empty summary is shared by all 45 entries. Paging does not look at it, and the entries
    // are told apart by their generated ids.
    const domain::profile::IndividualSummary summary{};
    std::vector<SelectedContact> selection;
    for (int index = 0; index < 45; ++index) {
        selection.push_back({documents::id::ContactId::generate(), &summary,
                             documents::people::group::ContactGroup::Align,
                             documents::people::contact::ContactLifecycle::Active});
    }
    struct Case {
        std::uint64_t offset;
        std::uint64_t limit;
        std::size_t size;
        // Index into the full selection of the entry that should open the page; not used when the
        // page is empty.
        std::size_t first;
    };
    // Offset 40 with limit 20 leaves 45 - 40 = 5 entries. A limit of 0 gives an empty page, and so
    // does an offset at the end, 45, or far past it, 90, instead of reading out of range.
    for (const auto& test : std::vector<Case>{
             {40, 20, 5, 40}, {0, 10, 10, 0}, {10, 0, 0, 0}, {45, 5, 0, 0}, {90, 5, 0, 0}}) {
        const auto cut = page(selection, test.offset, test.limit);
        ASSERT_EQ(cut.size(), test.size) << test.offset << "+" << test.limit;
        // An empty page has no front entry to compare.
        if (!cut.empty()) {
            EXPECT_EQ(cut.front().id, selection[test.first].id);
        }
    }
}

}  // namespace
}  // namespace orvella::workspace_activity::contact_selection
