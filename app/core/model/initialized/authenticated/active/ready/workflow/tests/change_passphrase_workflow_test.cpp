// Changing the passphrase: the seven checkpoints in their order, the form's refusals, a stop and
// retry at every checkpoint with identical data, and what cancel may still do.
#include "app/core/model/initialized/authenticated/active/ready/workflow/change_passphrase/change_passphrase_workflow.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/encryption/hash.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/tests/answers.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/tests/drive.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/tests/fixtures.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::change_passphrase {
namespace {

using log::Level;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using Event = ChangePassphraseWorkflowEvent;
using Drive =
    workflow::testing::Drive<ChangePassphraseWorkflow, ChangePassphraseWorkflow::Completion, Event>;
namespace answers = workflow::testing;
// Takes ChangePassphraseWorkflow through its checkpoints with a Drive, answering each request as
// the workers and stores would. change_steps() is the shared script: it pairs each checkpoint's
// request with the answer that passes it. The main path plays all of it, while the failure test
// plays a prefix and then gives a bad answer. started(), filled() and submitted() build on one
// another to reach the form, the filled form and the first checkpoint. The two identities are
// cached, so bytes written at one step can be compared with those at a later one.
const auto change_files = workflow::testing::scope_texts();

// Made on first use, so no encryption runs while the program's statics are set up.
const answers::Identity& old_identity() {
    static const auto value = effects::identity::testing::encrypted_to_a_key();
    return value;
}
// A second encrypted value, so the tests can tell whether the old or the new bytes were used. It
// is cached because the pending file, the journal's hash and the final context are all compared
// with the same bytes.
const answers::Identity& new_identity() {
    static const auto value = effects::identity::testing::encrypted_to_a_key();
    return value;
}

forms::forms::text::content::TextContent typed(std::string text) {
    return {std::move(text), forms::forms::text::content::ContentSource::User};
}

// Empty when start declines, which it does for an empty configured passphrase.
std::optional<Drive> started(std::string current = "current") {
    auto begun = ChangePassphraseWorkflow::start(
        model::testing::sample_scope(),
        {old_identity(), encryption::passphrase::PassphrasePayload(std::move(current))});
    if (!begun) {
        return std::nullopt;
    }
    return Drive(std::move(begun->state), std::move(begun->command),
                 &ChangePassphraseWorkflow::update);
}

Drive filled(const std::string& old_text, const std::string& new_text,
             const std::string& confirmation) {
    // Dereferenced without a check, which holds because the default passphrase is not empty.
    auto drive = std::move(*started());
    drive.send({Event::OldPassphrase{typed(old_text)}});
    drive.send({Event::NewPassphrase{typed(new_text)}});
    drive.send({Event::ConfirmPassphrase{typed(confirmation)}});
    return drive;
}

Drive submitted() {
    auto drive = filled("current", "next", "next");
    drive.send({Event::Submit{}});
    return drive;
}

// The expected journal file: it carries a hash of the new identity's bytes, not the identity
// itself.
std::vector<std::uint8_t> journal() {
    return effects::storage::files::PassphraseChangeIntentFile{
        1, encryption::hash::HashValue::from_bytes(new_identity().bytes())}
        .to_payload()
        .value()
        .bytes;
}

using Step = workflow::testing::Step<Drive>;
using workflow::testing::stage_of;
using workflow::testing::step;

// The position in this list is the checkpoint's number, counted from 0. The first two requests
// both read "identity", so just their answers tell validating from rewrapping. The pending
// identity and the journal are written before the stored passphrase changes, the rename then puts
// the new identity in place, and the journal is deleted last.
std::vector<Step> change_steps() {
    return {step<Drive>("identity", answers::valid()),
            step<Drive>("identity", answers::rewrapped(new_identity())),
            step<Drive>("write " + change_files.pending, answers::written),
            step<Drive>("write " + change_files.change_intent, answers::written),
            step<Drive>("secret store " + change_files.passphrase_key,
                        answers::secret_stored(change_files.passphrase_key)),
            step<Drive>("rename " + change_files.pending + " " + change_files.identity,
                        answers::renamed),
            step<Drive>("delete " + change_files.change_intent, answers::file_deleted)};
}

TEST(ChangePassphrasePath, SevenCheckpointsThenTheNewContext) {
    auto drive = submitted();
    // The submit also draws the changing stage, so the wait shows from its start.
    bool first = true;
    for (const auto& next : change_steps()) {
        // exchange returns the old value and sets the flag to false, so this branch is taken on
        // the first pass alone.
        if (std::exchange(first, false)) {
            ASSERT_THAT(drive.requests(), ElementsAre(next.request, "render"));
            ASSERT_NE(stage_of<ChangePassphraseStage::Changing>(drive), nullptr);
        } else {
            ASSERT_THAT(drive.requests(), ElementsAre(next.request));
        }
        if (next.request == "write " + change_files.pending) {
            EXPECT_EQ(answers::written_bytes(drive.probe()), new_identity().bytes());
        }
        if (next.request == "write " + change_files.change_intent) {
            EXPECT_EQ(answers::written_bytes(drive.probe()), journal());
        }
        // Answering runs the workflow's next step, whose request the following pass then checks.
        next.answer(drive);
    }
    // The outer optional says that the workflow has ended, the inner one that it ended with a new
    // context; a cancelled change leaves the inner one empty.
    ASSERT_TRUE(drive.completion.has_value() && drive.completion->has_value());
    const auto& context = **drive.completion;
    EXPECT_EQ(context.identity(), new_identity()) << "never the bytes it started with";
    ASSERT_TRUE(context.is_unlocked());
    EXPECT_EQ(context.passphrase()->expose_secret(), "next");
    // The asset worker forgets the identity it keeps with the old passphrase.
    EXPECT_THAT(drive.requests(), ElementsAre("asset forget", "render"));
}

TEST(ChangePassphraseForm, RefusalsKeepTheTextsAndIssueNothing) {
    EXPECT_FALSE(started("").has_value()) << "no passphrase is configured";
    struct Row {
        std::string old_text;
        std::string new_text;
        std::string confirmation;
        ChangePassphraseFormError error;
    };
    // The last row differs from the new passphrase by one trailing space: "next " against "next"
    // is a mismatch, so the texts are compared without trimming.
    for (const auto& row : std::vector<Row>{
             {"current", "next", "", ChangePassphraseFormError::Required},
             {"", "next", "next", ChangePassphraseFormError::Required},
             {"current", "next", "next ", ChangePassphraseFormError::Mismatch},
         }) {
        auto drive = filled(row.old_text, row.new_text, row.confirmation);
        // Typing alone stays in the first stage, whatever the texts are; the check happens on
        // submit.
        EXPECT_EQ(drive.workflow->stage().value.index(), 0U);
        drive.send({Event::Submit{}});
        const auto* entering = stage_of<ChangePassphraseStage::EnterPassphrases>(drive);
        ASSERT_NE(entering, nullptr);
        EXPECT_EQ(entering->form.error, row.error);
        EXPECT_EQ(entering->form.confirmation.content().value, row.confirmation);
        EXPECT_THAT(drive.requests(), ElementsAre("render"));
    }
    // The new passphrase may equal the current one.
    auto same = filled("current", "current", "current");
    // Equal texts are accepted, so the submit goes straight on to validating the current
    // passphrase.
    same.send({Event::Submit{}});
    EXPECT_THAT(same.requests(), ElementsAre("identity", "render"));
}

TEST(ChangePassphraseForm, AWrongCurrentPassphraseEmptiesOnlyItsField) {
    auto drive = submitted();
    drive.answer(answers::does_not_open());
    const auto* entering = stage_of<ChangePassphraseStage::EnterPassphrases>(drive);
    ASSERT_NE(entering, nullptr);
    EXPECT_EQ(entering->form.error, ChangePassphraseFormError::WrongPassphrase);
    EXPECT_EQ(entering->form.old_passphrase.content().value, "");
    EXPECT_EQ(entering->form.new_passphrase.content().value, "next");
    EXPECT_EQ(entering->form.confirmation.content().value, "next");
    // The emptied field is enough to block another submit, though the other two still match.
    EXPECT_FALSE(entering->form.can_submit());
    EXPECT_THAT(drive.requests(), ElementsAre("render"));
    // The current passphrase typed again is all a second try needs.
    drive.send({Event::OldPassphrase{typed("current")}});
    // The second try begins again at the first checkpoint, with a new validation request.
    drive.send({Event::Submit{}});
    EXPECT_THAT(drive.requests(), ElementsAre("identity", "render"));
}

TEST(ChangePassphraseCheckpoints, AFailureStopsAtItsCheckpointAndARetryRepeatsIt) {
    struct Row {
        // How many answers from change_steps() are given before the failing one. With 3,
        // validation, rewrap and pending write succeed, so the journal write is the request that
        // fails.
        std::size_t steps_before;
        std::function<void(Drive&)> fail;
        ChangePassphraseCheckpoint checkpoint;
        ChangePassphraseRecovery recovery;
        std::string message;
        bool cancellable;
    };
    // Wraps a response of any type as a function on the drive, so identity, storage and secret
    // answers fit in one table.
    const auto with = [](auto response) {
        return [response](Drive& drive) { drive.answer(response); };
    };
    using Checkpoint = ChangePassphraseCheckpoint;
    using Recovery = ChangePassphraseRecovery;
    // The recovery class follows the journal. Before its write the change can be cancelled; a
    // failed write leaves it uncertain whether the journal exists, and once it is written the
    // change counts as committed, so neither of those may be cancelled. The row with 4 uses a
    // successful answer for a different key, which must stop the workflow like an error.
    const std::vector<Row> rows{
        {0, with(answers::validation_failed("worker gone")), Checkpoint::ValidateOld,
         Recovery::PreJournal, "worker gone", true},
        {1, with(answers::rewrap_wrong_passphrase()), Checkpoint::RewrapIdentity,
         Recovery::PreJournal, "The current passphrase no longer opens the local identity.", true},
        {2, with(answers::storage_error("disk full")), Checkpoint::WritePending,
         Recovery::PreJournal, "disk full", true},
        {3, with(answers::storage_error("disk full")), Checkpoint::WriteJournal,
         Recovery::JournalUncertain, "disk full", false},
        {4, with(answers::secret_stored("another.key")), Checkpoint::SaveSecret,
         Recovery::Committed, "An unexpected credential was stored.", false},
        {5, with(answers::storage_error("busy")), Checkpoint::PromotePending, Recovery::Committed,
         "busy", false},
        {6, with(answers::storage_error("gone")), Checkpoint::ClearJournal, Recovery::Committed,
         "gone", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(to_string(row.checkpoint)));
        auto drive = submitted();
        const auto steps = change_steps();
        for (std::size_t index = 0; index < row.steps_before; ++index) {
            steps[index].answer(drive);
        }
        // Taken before the failure, as the requests that a retry has to repeat.
        auto request = drive.requests();
        if (row.steps_before == 0) {
            // The submit's own render; a retry repeats the request alone.
            EXPECT_EQ(request.back(), "render");
            request.pop_back();
        }
        // The payload can be read from a storage write alone; for other requests the vector stays
        // empty and the comparison at the end is skipped.
        const auto bytes = request.front().starts_with("write")
                               ? answers::written_bytes(drive.probe())
                               : std::vector<std::uint8_t>{};
        const log::testing::RecordCapture capture;
        row.fail(drive);
        const auto* failed = stage_of<ChangePassphraseStage::Failed>(drive);
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->checkpoint, row.checkpoint);
        EXPECT_EQ(failed->recovery, row.recovery);
        EXPECT_EQ(failed->message, row.message);
        EXPECT_THAT(
            capture.records(Level::warn),
            ElementsAre(answers::checkpoint_stop(
                "model::initialized::authenticated::active::ready::workflow::change_passphrase",
                "change passphrase checkpoint failed", to_string(row.checkpoint),
                to_string(row.recovery))));
        // A failed change no longer takes form input: the event leaves the stage at Failed.
        drive.send({Event::NewPassphrase{typed("ignored")}});
        EXPECT_NE(stage_of<ChangePassphraseStage::Failed>(drive), nullptr);

        // Cancel is tried on a copy of the workflow, so the drive itself stays at Failed and can
        // still be retried below.
        const auto cancelled = ChangePassphraseWorkflow::update(*drive.workflow, {Event::Cancel{}});
        EXPECT_EQ(!cancelled.is_continuing(), row.cancellable);

        drive.send({Event::Retry{}});
        // The retry issues the request of the failed checkpoint alone and does not start over from
        // validation.
        EXPECT_EQ(drive.requests(), request);
        if (!bytes.empty()) {
            EXPECT_EQ(answers::written_bytes(drive.probe()), bytes) << "the same data again";
        }
    }
}

TEST(ChangePassphraseCancel, DeletesThePendingIdentityAndTheJournalTogether) {
    auto drive = std::move(*started());
    // Cancelled straight from the form, before anything was written, and both deletes are still
    // issued. Their order is left open, hence the unordered match.
    drive.send({Event::Cancel{}});
    ASSERT_TRUE(drive.completion.has_value());
    // The workflow has ended, but with an empty inner optional: there is no new context to take
    // over.
    EXPECT_FALSE(drive.completion->has_value());
    EXPECT_THAT(drive.requests(), UnorderedElementsAre("delete " + change_files.pending,
                                                       "delete " + change_files.change_intent));
}

TEST(ChangePassphraseAnswers, AnAnswerAtAnotherCheckpointIsIgnored) {
    auto drive = submitted();
    // Four answers pass validation, rewrap, pending write and journal write, which leaves the
    // secret store outstanding.
    for (std::size_t index = 0; index < 4; ++index) {
        change_steps()[index].answer(drive);
    }
    ASSERT_THAT(drive.requests(), ElementsAre("secret store " + change_files.passphrase_key));
    // A repeated answer for the journal write, the checkpoint just passed. Taking it as progress
    // would skip the stored secret.
    drive.send({Event::JournalWritten{{}}});
    const auto* changing = stage_of<ChangePassphraseStage::Changing>(drive);
    ASSERT_NE(changing, nullptr);
    EXPECT_EQ(changing->checkpoint, ChangePassphraseCheckpoint::SaveSecret);
    // Apart from a render nothing is issued: the secret store is neither repeated nor passed over.
    EXPECT_THAT(drive.requests(), ElementsAre("render"));
}

}  // namespace
}  // namespace
   // orvella::model::initialized::authenticated::active::ready::workflow::change_passphrase
