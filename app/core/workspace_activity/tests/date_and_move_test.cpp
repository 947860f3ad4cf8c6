// Deferring, rescheduling, skipping and moving without a workflow: the code each gives, the
// domain's refusal it carries, and that nothing is written unless it applies.
#include "app/core/workspace_activity/commands/date_and_move.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/workspace_activity/tests/fixture.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_activity::commands {
namespace {

using documents::people::group::ContactGroup;
using documents::people::individual::IndividualId;

// A fixed day stands in for the clock, so every due date below can be compared exactly however
// late the suite runs.
const auto kCommandDay = testing::day("2026-03-02");

// Members are initialised in declaration order and the later ones call into subject, so subject
// has to stay first. The ids are kept because the commands address tasks and occurrences by id.
struct Work {
    testing::StoreUnderTest subject{testing::StoreKind::Memory, testing::active_workspace(),
                                    kCommandDay};
    documents::id::ContactId grace = subject.add_contact("Grace");
    domain::work::ActionReferences report =
        subject.add_action(IndividualId::user(), "Report", kCommandDay);
    domain::work::ActionReferences review =
        subject.add_series(IndividualId::user(), "Review", "weekly", kCommandDay);
};

// The failure's code; none when the command applied.
template <class T>
std::optional<std::uint8_t> code(const Result<T, date::DateCommandFailure>& outcome) {
    // The error is read only on the failure branch. A std::nullopt result therefore means success,
    // and the tests compare it directly with the expected code.
    return outcome ? std::nullopt : std::optional(outcome.error().code);
}

// The steps share one store and build on each other: the report is completed before it is refused,
// and the review is skipped before it is rescheduled. Reordering them changes the expected codes.
TEST(DateCommands, CodesByWhatTheyFind) {
    Work work;
    auto& store = work.subject.store();
    const auto later = testing::day("2026-03-20");
    std::optional<documents::id::TaskId> grace_task;
    // Adding a contact returns only the contact's id, so its task is found by elimination: the one
    // whose kind is not Journal. With several such tasks the last one visited would win.
    for (const auto& [id, task] : work.subject.document().tasks) {
        if (!orvella::holds_alternative<documents::work::task::TaskReference::Journal>(
                task.kind.value)) {
            grace_task = id;
        }
    }
    ASSERT_TRUE(grace_task);
    // Completing the report closes its task, which is what turns the same deferral from applied
    // into kNotOpen below.
    work.subject.complete(work.report.entry_id, "done",
                          documents::work::reaction::Sentiment::Neutral,
                          testing::day("2026-03-09"));

    // Three deferrals to the same day differ only in the task: a fresh id the document does not
    // hold, the completed report, and Grace's open task. Only the last may apply, moving its due
    // date to 2026-03-20.
    const date::DeferTaskCommand unknown_task{later, documents::id::TaskId::generate()};
    const date::DeferTaskCommand completed_task{later, work.report.task_id};
    const date::DeferTaskCommand open_task{later, *grace_task};
    EXPECT_EQ(code(unknown_task.execute(store)), date::kNotFound);
    EXPECT_EQ(code(completed_task.execute(store)), date::kNotOpen);
    EXPECT_EQ(code(open_task.execute(store)), std::nullopt);
    EXPECT_EQ(work.subject.document().tasks.at(*grace_task).due, later);

    const date::RescheduleOccurrenceCommand unknown_occurrence{
        later, documents::id::OccurrenceId::generate()};
    EXPECT_EQ(code(unknown_occurrence.execute(store)), date::kNotFound);
    const date::SkipOccurrenceCommand skip_review{work.review.occurrence_id};
    // Skipping succeeds with the references of another occurrence. The id held in work.review then
    // names the skipped one, so rescheduling it gives kNotOpen rather than kNotFound.
    auto skipped = skip_review.execute(store, kCommandDay);
    ASSERT_TRUE(skipped);
    EXPECT_NE(skipped->occurrence_id, work.review.occurrence_id);
    const date::RescheduleOccurrenceCommand skipped_occurrence{later, work.review.occurrence_id};
    EXPECT_EQ(code(skipped_occurrence.execute(store)), date::kNotOpen);

    // A one-time action's occurrence cannot be skipped.
    const auto before = work.subject.document();
    const date::SkipOccurrenceCommand skip_report{work.report.occurrence_id};
    EXPECT_EQ(code(skip_report.execute(store, kCommandDay)), date::kNotOpen);
    // Comparing whole documents catches a partial write anywhere, not just in the occurrence
    // addressed.
    EXPECT_EQ(work.subject.document(), before);

    // A completed occurrence is refused by the domain, which says why.
    const date::RescheduleOccurrenceCommand completed_occurrence{later, work.report.occurrence_id};
    // The whole result is kept, since both its code and the domain error inside it are examined.
    const auto refused = completed_occurrence.execute(store);
    ASSERT_EQ(code(refused), date::kRefused);
    // The refusal is optional within the failure, so its presence is asserted before it is
    // dereferenced.
    ASSERT_TRUE(refused.error().refusal);
    EXPECT_TRUE(orvella::holds_alternative<domain::error::Error::OccurrenceNotChangeable>(
        refused.error().refusal->value));
    EXPECT_EQ(work.subject.document(), before);
}

TEST(MoveContactGroupCommands, MoveOnlyWhenTheGroupDiffers) {
    Work work;
    auto& store = work.subject.store();
    // The capture has to exist before the first command, or the closing check on warnings would
    // miss what the earlier ones logged.
    log::testing::RecordCapture capture("info");
    using move_contact_group::MoveContactGroupCommand;
    const auto changes = work.subject.change_count();
    const MoveContactGroupCommand same{ContactGroup::Align, work.grace};
    // False is a successful result meaning nothing moved, because a contact added by the fixture
    // already sits in Align. The unchanged count shows that no write was made either.
    EXPECT_EQ(same.execute(store), false);
    EXPECT_EQ(work.subject.change_count(), changes);
    const MoveContactGroupCommand to_guide{ContactGroup::Guide, work.grace};
    EXPECT_EQ(to_guide.execute(store), true);
    EXPECT_EQ(work.subject.document().contacts.at(work.grace).group, ContactGroup::Guide);
    const MoveContactGroupCommand unknown{ContactGroup::Guide,
                                          documents::id::ContactId::generate()};
    // An unknown contact is an error, unlike the no-op above.
    const auto gone = unknown.execute(store);
    ASSERT_FALSE(gone);
    EXPECT_EQ(move_contact_group::to_string(gone.error()), "contact not found");
    // Neither the no-op, the move nor the unknown contact logs at warning level.
    EXPECT_TRUE(capture.messages(log::Level::warn).empty());
}

}  // namespace
}  // namespace orvella::workspace_activity::commands
