// Whom an add-action workflow offers, preselects and still permits, by where it was opened.
#include "app/core/workspace_activity/workflows/recipients.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/workspace_activity/tests/fixture.hpp"

namespace orvella::workspace_activity::workflows::recipients {
namespace {

using documents::id::ContactId;
using documents::people::contact::ContactDocument;
using documents::people::contact::ContactLifecycle;
using documents::people::group::ContactGroup;

IndividualTarget user() {
    return IndividualTarget{IndividualTarget::User{}};
}
IndividualTarget contact(const ContactId& id) {
    return IndividualTarget{IndividualTarget::Contact{id}};
}

// Holds a bare document without a store. The tests add their people first and build the reader
// afterwards, so the reader sees the finished set of contacts.
struct People {
    documents::workspace::WorkspaceDocument document = testing::active_workspace();
    // Writes the contact straight into the document, bypassing the operations. That lets a test
    // create an inactive contact or a name with stray spaces in one step; the returned id is the
    // only handle to it.
    ContactId add(std::string first, std::string last = "",
                  ContactGroup group = ContactGroup::Align,
                  ContactLifecycle lifecycle = ContactLifecycle::Active) {
        const auto id = ContactId::generate();
        document.contacts.emplace(id, ContactDocument{std::move(first), std::move(last), group,
                                                      lifecycle, "", std::nullopt});
        return id;
    }
};

TEST(RecipientChoice, EveryoneIsTheUserThenActiveContactsByName) {
    People people;
    const auto bob = people.add("bob");
    const auto alice = people.add("alice");
    const auto capital = people.add(" Alice ");
    people.add("Zed", "", ContactGroup::Align, ContactLifecycle::Inactive);
    // Two contacts with the same full name tie on the name, and the expected order then follows
    // their ids. Ids are generated, so either may be the smaller; the swap makes twin_a the
    // smaller one and keeps the expected list stable.
    auto twin_a = people.add("Ann", "Lee");
    auto twin_b = people.add("Ann", "Lee");
    if (twin_b < twin_a) {
        std::swap(twin_a, twin_b);
    }
    const domain::workspace::WorkspaceReader reader(people.document);

    // The user comes first whatever the names are. Capitals sort ahead of small letters, so both
    // Anns stand before "alice", and the inactive Zed is left out.
    const std::vector<IndividualTarget> expected{user(),          contact(capital), contact(twin_a),
                                                 contact(twin_b), contact(alice),   contact(bob)};
    EXPECT_EQ(all_recipients(reader), expected);
    const RecipientContext everyone{RecipientContext::Everyone{contact(bob)}};
    EXPECT_EQ(everyone.choices(reader), expected);
    // The preferred individual is preselected even though the user heads the list and Bob is last
    // in it.
    EXPECT_EQ(everyone.initial(reader), contact(bob));
}

TEST(RecipientChoice, GroupsOfferTheirActiveMembers) {
    People people;
    const auto guide = people.add("Grace", "", ContactGroup::Guide);
    people.add("Gone", "", ContactGroup::Network, ContactLifecycle::Inactive);
    const domain::workspace::WorkspaceReader reader(people.document);

    const RecipientContext guides{RecipientContext::Group{ContactGroup::Guide}};
    EXPECT_EQ(guides.choices(reader), std::vector<IndividualTarget>{contact(guide)});
    // A group names no preferred individual, so its member is preselected.
    EXPECT_EQ(guides.initial(reader), contact(guide));

    const RecipientContext network{RecipientContext::Group{ContactGroup::Network}};
    // The only member of this group is inactive, so there is nobody to offer and no preselection,
    // not a fallback to the user.
    EXPECT_TRUE(network.choices(reader).empty());
    EXPECT_EQ(network.initial(reader), std::nullopt);
    // With a fixed individual there is nothing to choose, so the list is empty even though that
    // individual is permitted.
    EXPECT_TRUE(RecipientContext{RecipientContext::Individual{user()}}.choices(reader).empty());
}

TEST(RecipientChoice, PermitsByContextAndAvailability) {
    People people;
    const auto grace = people.add("Grace", "", ContactGroup::Guide);
    const auto gone = people.add("Gone", "", ContactGroup::Guide, ContactLifecycle::Inactive);
    const auto other = people.add("Other", "", ContactGroup::Align);
    // An id that is never added to the document, for the case of a contact that cannot be found at
    // all.
    const auto missing = ContactId::generate();
    const domain::workspace::WorkspaceReader reader(people.document);

    const RecipientContext for_grace{RecipientContext::Individual{contact(grace)}};
    // The fixed individual is inactive from the start, which separates being the right target from
    // being available.
    const RecipientContext for_gone{RecipientContext::Individual{contact(gone)}};
    const RecipientContext for_user{RecipientContext::Individual{user()}};
    const RecipientContext guides{RecipientContext::Group{ContactGroup::Guide}};
    const RecipientContext everyone{RecipientContext::Everyone{user()}};
    struct Case {
        const char* name;
        // Only a reference, so the contexts must be declared before the table and outlive it; a
        // temporary given here would dangle.
        const RecipientContext& context;
        IndividualTarget target;
        bool permitted;
    };
    // Two conditions must hold together: the target fits the context, and a contact must exist and
    // be active. Gone fits its fixed context, its group and everyone, yet is refused each time.
    // The user needs no contact record but is refused where the context is a group or another
    // individual.
    const std::vector<Case> cases{
        {"the fixed contact", for_grace, contact(grace), true},
        {"another contact than the fixed one", for_grace, contact(other), false},
        {"the user instead of the fixed contact", for_grace, user(), false},
        {"a fixed contact now inactive", for_gone, contact(gone), false},
        {"the fixed user", for_user, user(), true},
        {"a group member", guides, contact(grace), true},
        {"an inactive group member", guides, contact(gone), false},
        {"a contact of another group", guides, contact(other), false},
        {"the user in a group", guides, user(), false},
        {"the user among everyone", everyone, user(), true},
        {"an active contact among everyone", everyone, contact(other), true},
        {"an inactive contact among everyone", everyone, contact(gone), false},
        {"a contact the document lacks", everyone, contact(missing), false},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(test.context.permits(test.target, reader), test.permitted) << test.name;
    }
}

}  // namespace
}  // namespace orvella::workspace_activity::workflows::recipients
