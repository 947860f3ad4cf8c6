// An action added from the tasks screen prefers the selected item's individual, then the
// individual the list shows, then the user; inactive contacts are passed over.
#include "app/core/workspace_activity/screens/tasks/recipients_for_tasks.hpp"

#include <gtest/gtest.h>

#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"

namespace orvella::workspace_activity::workflows::recipients {
namespace {

using documents::people::individual::IndividualId;
using screens::tasks::TasksSection;
using screens::tasks::TasksSectionScope;
using screens::tasks::TasksSelection;

TEST(RecipientsForTasks, PreferTheSelectedItemsIndividualThenTheListsThenTheUser) {
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    testing::day("2026-03-02"));
    const auto grace = subject.add_contact("Grace");
    const auto henry = subject.add_contact("Henry");
    // Gives Grace a task whose entry can be selected; the selection leads to her only through this
    // entry.
    const auto lunch =
        subject.add_action(IndividualId::contact(grace), "Lunch", testing::day("2026-03-02"));
    const IndividualTarget user{IndividualTarget::User{}};
    const IndividualTarget for_grace{IndividualTarget::Contact{grace}};
    const IndividualTarget for_henry{IndividualTarget::Contact{henry}};
    // Builds the context anew from the store's current reader on each call, so changes to the
    // section or to a contact show up in the next check. Reading Everyone also expects that the
    // tasks screen does not limit the choice to one group or individual.
    const auto preferred = [&](const TasksSection& section) {
        const auto context = for_tasks(section, subject.store().reader());
        return orvella::get<RecipientContext::Everyone>(context.value).preferred;
    };

    TasksSection section;
    // With neither a selection nor an individual in scope, the user is what remains.
    EXPECT_EQ(preferred(section), user);
    section.selection = TasksSelection{
        TasksSelection::Entry{domain_identifiers::EntryIdValue::from(lunch.entry_id)}};
    EXPECT_EQ(preferred(section), for_grace);
    // The selection stays in place, so Grace and Henry now compete, and the selected item wins
    // over the list.
    section.scope = TasksSectionScope{TasksSectionScope::Individual{for_henry}};
    EXPECT_EQ(preferred(section), for_grace);

    // Grace inactive: her selected task gives way to the list's individual.
    ASSERT_TRUE(subject.store().apply_operation(
        domain::people::contact::deactivate::DeactivateContactOperation{grace}));
    // Her entry is still selected; only her being inactive makes the choice fall through to Henry.
    EXPECT_EQ(preferred(section), for_henry);
    ASSERT_TRUE(subject.store().apply_operation(
        domain::people::contact::deactivate::DeactivateContactOperation{henry}));
    // Both candidates are now passed over although selection and scope still name them, which
    // leaves the user as the last resort.
    EXPECT_EQ(preferred(section), user);
}

}  // namespace
}  // namespace orvella::workspace_activity::workflows::recipients
