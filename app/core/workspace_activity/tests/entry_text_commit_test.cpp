// A typed journal text reaching its entry: stored or cleared in a draft, refused for an entry that
// is gone, and answered to the same entry, field, revision and attachment either way.
#include "app/core/workspace_activity/activity_commits/entry_text_commit.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/validation/free_text.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_activity::activity_commits {
namespace {

using documents::people::individual::IndividualId;
using screens::tasks::EntryTextCommit;
using screens::tasks::EntryTextField;
using Kind = screens::tasks::EntryTextCommitFailureKind;

const auto kTypingDay = testing::day("2026-03-02");

// The parameter is the kind of store, so the same expectations bind both implementations.
class EntryTextCommits : public ::testing::TestWithParam<testing::StoreKind> {};

// The cases share one store and one draft and run in order, each working on what the earlier ones
// left. Clearing the comments, for instance, removes the "Soon" stored just before.
TEST_P(EntryTextCommits, StoreDraftTextsAndAnswerEveryCommit) {
    testing::StoreUnderTest subject(GetParam(), testing::active_workspace(), kTypingDay);
    const auto draft = subject.add_action(IndividualId::user(), "Lunch", kTypingDay);

    struct Case {
        const char* name;
        documents::id::EntryId entry;
        EntryTextField field;
        std::optional<std::string> text;
        // Absent when the commit is accepted; otherwise the kind that must come back in the
        // result.
        std::optional<Kind> failure;
        std::string warning;                // empty for none
        std::optional<std::string> stored;  // the draft's field afterwards
    };
    // The length case is one character over the limit. The last two cases mark the rule for
    // control characters: an escape sequence is refused, while a line break is stored as typed and
    // replaces the earlier "Calm".
    const std::vector<Case> cases{
        {"observations typed", draft.entry_id, EntryTextField::Observations, "Calm", std::nullopt,
         "", "Calm"},
        {"comments typed", draft.entry_id, EntryTextField::Comments, "Soon", std::nullopt, "",
         "Soon"},
        {"comments cleared", draft.entry_id, EntryTextField::Comments, std::nullopt, std::nullopt,
         "", std::nullopt},
        {"an entry gone", documents::id::EntryId::generate(), EntryTextField::Observations, "Calm",
         Kind::EntryUnavailable, "entry text commit target unavailable", std::nullopt},
        // Live text passes the free text rule as a form's text does.
        {"observations too long", draft.entry_id, EntryTextField::Observations,
         std::string(validation::kMaxProseCharacters + 1, 'a'), Kind::InvalidValue,
         "entry text commit refused", std::nullopt},
        {"comments with an escape", draft.entry_id, EntryTextField::Comments, "Soon\x1b]0;x\x07",
         Kind::InvalidValue, "entry text commit refused", std::nullopt},
        {"observations on several lines", draft.entry_id, EntryTextField::Observations,
         "Calm.\nThen tired.", std::nullopt, "", "Calm.\nThen tired."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Both snapshots are retaken in each round, because accepted cases keep adding to the same
        // document and count.
        const auto before = subject.document();
        const auto changes = subject.change_count();
        // No text means that the field is to be cleared. A typed text must be non-empty to get
        // this far, but length and control characters are left for the commit itself to judge.
        std::optional<primitives::string::NonEmptyString> text;
        if (test.text) {
            text = primitives::string::NonEmptyString::from_str(*test.text).value();
        }
        const EntryTextCommit commit{test.entry, test.field, text, {7}, 3};
        // Has to exist before the commit runs, or the warning would be logged with nothing there
        // to record it.
        log::testing::RecordCapture capture("info");
        const auto result = apply_entry_text_commit(commit, subject.store());

        // The 7 and the 3 must come back as they were sent, though the result lists them in the
        // opposite order. The parentheses keep the macro from splitting its argument at the commas
        // inside the braces.
        EXPECT_EQ(result, (screens::tasks::EntryTextCommitResult{
                              test.entry, 3, {7}, test.field, test.failure}));
        const auto warnings = capture.messages(log::Level::warn);
        EXPECT_EQ(warnings.empty() ? "" : warnings.front(), test.warning);
        // A refusal must leave both the document and the change count as they were. The expected
        // stored text is not consulted for it, so the table leaves that column empty.
        if (test.failure) {
            EXPECT_EQ(subject.document(), before);
            EXPECT_EQ(subject.change_count(), changes);
            continue;
        }
        // An accepted commit, a clearing included, counts as exactly one change.
        EXPECT_EQ(subject.change_count(), changes + 1);
        const auto& entry = subject.document().entries.at(draft.entry_id);
        EXPECT_EQ(test.field == EntryTextField::Observations ? entry.observations : entry.comments,
                  test.stored);
    }
}

// The count compared above comes from a hook for the document store and from the store itself for
// the memory one, so running both also checks that they count alike.
INSTANTIATE_TEST_SUITE_P(BothStores, EntryTextCommits,
                         ::testing::Values(testing::StoreKind::Memory,
                                           testing::StoreKind::Document));

// The kind depends on what was refused: a missing entry is unavailable, a completed one refuses
// edits, a missing value is invalid, and an inactive contact falls under the domain's invariants.
TEST(EntryTextCommitKinds, RefusalsAreSortedByWhatTheyAreAbout) {
    using Error = domain::error::Error;
    struct Case {
        Error refusal;
        Kind kind;
    };
    const std::vector<Case> cases{
        {Error::EntryNotFound{documents::id::EntryId::generate()}, Kind::EntryUnavailable},
        {Error::EntryNotEditable{documents::id::EntryId::generate(), "completed"},
         Kind::EntryEditRefused},
        {Error::missing("entry"), Kind::InvalidValue},
        {Error::ContactInactive{documents::id::ContactId::generate()},
         Kind::DomainInvariantRefused},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(entry_text_failure_kind(test.refusal), test.kind)
            << domain::error::to_string(test.refusal);
    }
}

}  // namespace
}  // namespace orvella::workspace_activity::activity_commits
