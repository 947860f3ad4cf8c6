// Both stores run an operation as one edit transaction: a fulfilled one counts one change even
// when it wrote nothing, a refused one leaves the document and the shared projections untouched.
#include <gtest/gtest.h>

#include <functional>

#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/domain/people/user/update.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"

namespace orvella::workspace_activity {
namespace {

using testing::StoreKind;
using testing::StoreUnderTest;
using TextPatch = documents::OperationValue<std::string>;

// Runs each test below once per kind of store, so both have to meet the same expectations.
class WorkspaceStoreKinds : public ::testing::TestWithParam<StoreKind> {};

TEST_P(WorkspaceStoreKinds, ApplyOperationCountsFulfilledChangesAndKeepsRefusalsOut) {
    struct Case {
        const char* name;
        // Runs the case's operations and returns the message of the last one. The id is that of
        // the contact added before the case starts.
        std::function<std::string(WorkspaceStore&, const documents::id::ContactId&)> apply;
        // "{}" stands for the contact's id.
        std::string expected_outcome;
        // Compares the document before and after the whole case. In the last row the change comes
        // from the removal, not from the refused move.
        bool document_changes;
    };
    // The second row writes the name the user already has: it is accepted and counted although the
    // document stays equal. The third removes the contact first, so that the move meets an id that
    // did exist but no longer does.
    const std::vector<Case> cases{
        {"renaming the user",
         [](WorkspaceStore& store, const auto&) {
             return testing::outcome_message(
                 store.apply_operation(domain::people::user::update::UpdateUserOperation::profile(
                     TextPatch::changed("Augusta"), TextPatch::unchanged(),
                     TextPatch::unchanged())));
         },
         "accepted", true},
        {"writing the stored first name again",
         [](WorkspaceStore& store, const auto&) {
             return testing::outcome_message(
                 store.apply_operation(domain::people::user::update::UpdateUserOperation::profile(
                     TextPatch::changed("Ada"), TextPatch::unchanged(), TextPatch::unchanged())));
         },
         "accepted", false},
        {"moving a contact that is not there",
         [](WorkspaceStore& store, const auto& contact) {
             EXPECT_TRUE(store.apply_operation(
                 domain::people::contact::remove::RemoveContactOperation{contact}));
             return testing::outcome_message(store.apply_operation(
                 domain::people::contact::update::UpdateContactOperation::move_group(
                     contact, documents::people::group::ContactGroup::Guide)));
         },
         "contact {} does not exist", true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A new store for each case, so a rename or removal does not reach the next one.
        StoreUnderTest subject(GetParam(), testing::active_workspace(), testing::day("2026-03-02"));
        const auto contact = subject.add_contact("Grace");
        // Both baselines are taken after Grace is added, because adding her counts as a change
        // too.
        const auto before = subject.document();
        const auto count_before = subject.change_count();

        // A copy, since the table is const and the placeholder has to be filled in with this run's
        // id.
        auto expected = test.expected_outcome;
        if (const auto at = expected.find("{}"); at != std::string::npos) {
            expected.replace(at, 2, documents::id::to_string(contact));
        }
        EXPECT_EQ(test.apply(subject.store(), contact), expected);
        // Checked apart from the count below, because the two can disagree: writing "Ada" again
        // gives an equal document and still one more change.
        EXPECT_EQ(subject.document() != before, test.document_changes);
        // Each case fulfils exactly one operation (the removal before the refused move).
        EXPECT_EQ(subject.change_count() - count_before, 1u);
    }
}

// Takes three projections, lets an operation be refused, and expects to get equal ones back. A
// move that succeeds then shows that the comparison does notice a change.
TEST_P(WorkspaceStoreKinds, RefusalLeavesSharedProjectionsInPlace) {
    StoreUnderTest subject(GetParam(), testing::active_workspace(), testing::day("2026-03-02"));
    subject.add_contact("Grace");
    auto& store = subject.store();
    // Read before the refusal, to serve as the reference for the comparisons that follow.
    const auto tasks = store.projections().tasks_profile(store.today());
    const auto index = store.projections().work_index();
    const auto align = store.projections().group_profile(
        documents::people::group::ContactGroup::Align, store.today());

    // A generated id that was never added, so the move is refused.
    const auto missing = documents::id::ContactId::generate();
    auto refused =
        store.apply_operation(domain::people::contact::update::UpdateContactOperation::move_group(
            missing, documents::people::group::ContactGroup::Guide));

    ASSERT_FALSE(refused);
    EXPECT_EQ(store.projections().tasks_profile(store.today()), tasks);
    EXPECT_EQ(store.projections().work_index(), index);
    EXPECT_EQ(store.projections().group_profile(documents::people::group::ContactGroup::Align,
                                                store.today()),
              align);
    // The one change is the adding of Grace. The refused move adds nothing.
    EXPECT_EQ(subject.change_count(), 1u);

    // Grace is the only contact, so the first entry of the map is hers.
    auto moved =
        store.apply_operation(domain::people::contact::update::UpdateContactOperation::move_group(
            store.reader().document().contacts.begin()->first,
            documents::people::group::ContactGroup::Guide));
    ASSERT_TRUE(moved);
    // Moving her from align to guide has to change the align profile. Without this check, the
    // equalities above would also hold for projections that never change.
    EXPECT_NE(store.projections().group_profile(documents::people::group::ContactGroup::Align,
                                                store.today()),
              align);
    EXPECT_EQ(subject.change_count(), 2u);
}

// The parameterized tests check each store by itself, while this one compares the two directly.
TEST(WorkspaceStores, BothKindsGiveTheSameDocumentForTheSameOperations) {
    StoreUnderTest memory(StoreKind::Memory, testing::active_workspace(),
                          testing::day("2026-03-02"));
    StoreUnderTest borrowed(StoreKind::Document, testing::active_workspace(),
                            testing::day("2026-03-02"));
    // Pointers let the same operation run on both stores without copying either.
    for (auto* subject : {&memory, &borrowed}) {
        EXPECT_TRUE(subject->store().apply_operation(
            domain::people::user::update::UpdateUserOperation::profile(
                TextPatch::changed("Augusta"), TextPatch::changed("King"),
                TextPatch::changed("I write programs."))));
    }
    EXPECT_EQ(memory.document(), borrowed.document());
    // Equal documents alone would not show that the stores count their changes alike.
    EXPECT_EQ(memory.change_count(), borrowed.change_count());
}

INSTANTIATE_TEST_SUITE_P(Stores, WorkspaceStoreKinds,
                         ::testing::Values(StoreKind::Memory, StoreKind::Document),
                         [](const auto& param_info) {
                             // Names each instance after its store kind, so a failure tells which
                             // store it came from. GoogleTest requires these names to be unique
                             // and made of letters, digits and underscores.
                             return testing::to_string(param_info.param);
                         });

}  // namespace
}  // namespace orvella::workspace_activity
