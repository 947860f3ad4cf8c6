// A recorded interaction becomes one operation through the store, or fails before writing.
#include "app/core/workspace_activity/screens/tasks/record_interaction_commit.hpp"

#include <gtest/gtest.h>

#include "app/core/workspace_activity/tests/fixture.hpp"

namespace orvella::workspace_activity::screens::tasks {
namespace {

using workflows::action::IndividualTarget;

const auto kDay = testing::day("2026-03-02");
const temporal::time::Instant kNoon{1'772'452'800, 0};

// Builds an otherwise valid interaction in which only the target and the comments vary, so a
// failure can be traced to one of those two. Dereferencing the optional title relies on "Lunch"
// not being empty.
RecordInteractionCommit lunch_with(IndividualTarget target, std::string comments) {
    return {
        {*primitives::string::NonEmptyString::from_optional("Lunch"), std::move(target),
         documents::work::schedule::Schedule{documents::work::schedule::Schedule::OneTime{kDay}},
         documents::work::action_kind::ActionKind::Event,
         documents::work::action_kind::Owner::Mine},
        {"went well"},
        {std::move(comments)},
        documents::work::reaction::Sentiment::Positive};
}

// Carries only the store kind; each test creates its own store from it.
class RecordInteractionCommitStores : public ::testing::TestWithParam<testing::StoreKind> {};

TEST_P(RecordInteractionCommitStores, RecordsTheActionWithItsCompletedEntry) {
    testing::StoreUnderTest subject(GetParam(), testing::active_workspace(), kDay);
    const auto grace = subject.add_contact("Grace");

    auto recorded = execute(lunch_with(IndividualTarget{IndividualTarget::Contact{grace}}, "again"),
                            subject.store(), kDay, kNoon);

    // Prints the error's text on failure and stops there, since the ids read below exist only in a
    // successful result.
    ASSERT_TRUE(recorded) << domain::error::to_string(recorded.error());
    const auto& document = subject.document();
    // The returned ids must lead to records in the document: the lookup throws, and so fails the
    // test, if the action or its entry was not stored.
    EXPECT_EQ(document.actions.at(recorded->action.action_id).name, "Lunch");
    const auto& entry = document.entries.at(recorded->action.entry_id);
    EXPECT_EQ(entry.observations, "went well");
    EXPECT_EQ(entry.comments, "again");
    EXPECT_EQ(entry.sentiment, documents::work::reaction::Sentiment::Positive);
}

// Unlike an onboarding finish that is not ready, a failed recording must not even count as a
// change.
TEST_P(RecordInteractionCommitStores, FailuresWriteNothing) {
    testing::StoreUnderTest subject(GetParam(), testing::active_workspace(), kDay);
    const auto grace = subject.add_contact("Grace");
    // Generated but never added, so the store knows no contact by this id.
    const auto gone = documents::id::ContactId::generate();
    struct Case {
        const char* name;
        RecordInteractionCommit commit;
        std::string message;
    };
    // Each row has a single fault: the blank comments go with an existing contact, and the unknown
    // contact goes with filled comments. The messages are compared in full, so a reworded error
    // has to be updated here too.
    const std::vector<Case> cases{
        {"blank comments", lunch_with(IndividualTarget{IndividualTarget::Contact{grace}}, ""),
         "expected entry text to have a value but it has no value"},
        {"a contact the workspace no longer holds",
         lunch_with(IndividualTarget{IndividualTarget::Contact{gone}}, "again"),
         "contact " + documents::id::to_string(gone) + " does not exist"},
    };
    for (const auto& test : cases) {
        // Both rows run on the same store, so the state is copied before each one and a row is
        // judged only by its own effect.
        const auto before = subject.document();
        const auto changes = subject.change_count();
        auto recorded = execute(test.commit, subject.store(), kDay, kNoon);
        EXPECT_EQ(testing::outcome_message(recorded), test.message) << test.name;
        // The document and the change count are checked separately, because a count can rise while
        // the content stays equal.
        EXPECT_EQ(subject.document(), before) << test.name;
        EXPECT_EQ(subject.change_count(), changes) << test.name;
    }
}

// Both stores must give the same error texts and the same unchanged state, so the expectations do
// not depend on the kind of store.
INSTANTIATE_TEST_SUITE_P(Stores, RecordInteractionCommitStores,
                         ::testing::Values(testing::StoreKind::Memory,
                                           testing::StoreKind::Document),
                         [](const auto& param_info) {
                             return testing::to_string(param_info.param);
                         });

}  // namespace
}  // namespace orvella::workspace_activity::screens::tasks
