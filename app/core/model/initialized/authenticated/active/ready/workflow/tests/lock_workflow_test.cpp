// Locking: the configured and the first lock's requests in their order, the form's refusals, the
// read-back of an uncertain journal write, and a stop and retry at every checkpoint.
#include "app/core/model/initialized/authenticated/active/ready/workflow/lock/lock_workflow.hpp"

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

namespace orvella::model::initialized::authenticated::active::ready::workflow::lock {
namespace {

using log::Level;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Event = LockWorkflowEvent;
using Drive = workflow::testing::Drive<LockWorkflow, LockWorkflow::Completion, Event>;
namespace answers = workflow::testing;
// Runs the locking workflow checkpoint by checkpoint against scripted answers, for a client that
// already has a passphrase and for one setting its first. Two step lists pair each expected
// request with the answer that moves on; the path test walks them whole, and the checkpoint test
// uses the first-lock list to reach the point where an answer fails. The remaining tests cover the
// form, the journal read-back and answers that come too late. Expected paths and journal bytes
// derive from one shared scope and one shared rewrapped identity, so requests can be compared
// exactly.
const auto files = workflow::testing::scope_texts();
using effects::storage::files::LockIntent;
using effects::storage::files::LockIntentFile;

// Made on first use, so no encryption runs while the program's statics are set up.
const answers::Identity& current_identity() {
    // One value for the whole run: a fresh encryption per call could give other bytes, and the
    // comparison with the finished lock's identity needs the same one.
    static const auto value = effects::identity::testing::encrypted_to_a_key();
    return value;
}
// Stands for the result of the rewrap. Its bytes are expected in the pending file and their hash
// in the journal, so both must come from this one value.
const answers::Identity& rewrapped_identity() {
    static const auto value = effects::identity::testing::encrypted_to_a_key();
    return value;
}

// The flag sets two inputs that belong together: a configured client starts with the stored
// passphrase "current", one without starts with an empty payload.
Drive started(bool configured) {
    auto begun = LockWorkflow::start(model::testing::sample_scope(),
                                     {current_identity(), encryption::passphrase::PassphrasePayload(
                                                              configured ? "current" : "")},
                                     configured);
    return Drive(std::move(begun.state), std::move(begun.command), &LockWorkflow::update);
}

forms::forms::text::content::TextContent typed(std::string text) {
    return {std::move(text), forms::forms::text::content::ContentSource::User};
}

// A configured lock with "current" submitted, or a first lock with "chosen" typed twice.
Drive submitted(bool configured) {
    // Whether the passphrase opens the identity is decided by the test's answer to the identity
    // request, not by the text typed here.
    auto drive = started(configured);
    drive.send({Event::Passphrase{typed(configured ? "current" : "chosen")}});
    if (!configured) {
        drive.send({Event::ConfirmPassphrase{typed("chosen")}});
    }
    drive.send({Event::SubmitPassphrase{}});
    return drive;
}

// The journal a first lock writes: it carries the hash of the rewrapped identity, which ties it to
// that very pending file. A configured lock writes the reuse form instead, as its identity stays
// as it is.
std::vector<std::uint8_t> replace_journal() {
    return LockIntentFile{1,
                          {LockIntent::Replace{encryption::hash::HashValue::from_bytes(
                              rewrapped_identity().bytes())}}}
        .to_payload()
        .value()
        .bytes;
}

using Step = workflow::testing::Step<Drive>;
using workflow::testing::stage_of;
using workflow::testing::step;

// The document reset, then the asset worker's forgetting of the identity.
Step reset_step() {
    // The command issues its second request after the first is answered and gives no event until
    // both are, so the plain step helper, which expects an event from its single answer, would
    // fail here.
    return {"document reset", [](Drive& drive) {
                drive.answer_in_turn(answers::reset_done(), answers::identity_forgotten());
            }};
}

// The journal is written before the passphrase leaves the keychain and deleted last, so it is on
// disk throughout the changes between. The identity is kept, hence no pending file and no rename.
std::vector<Step> configured_steps() {
    return {step<Drive>("identity", answers::valid()),
            step<Drive>("write " + files.lock_intent, answers::written),
            step<Drive>("secret delete " + files.passphrase_key,
                        answers::secret_deleted(files.passphrase_key)),
            reset_step(), step<Drive>("delete " + files.lock_intent, answers::file_deleted)};
}

// Seven steps, counted 0 to 6 by the checkpoint test. The pending file is written before the
// journal that holds its hash, so the journal refers to a file already there, and it takes the
// identity's place after the keychain entry is deleted.
std::vector<Step> first_lock_steps() {
    return {step<Drive>("identity", answers::rewrapped(rewrapped_identity())),
            step<Drive>("write " + files.pending, answers::written),
            step<Drive>("write " + files.lock_intent, answers::written),
            step<Drive>("secret delete " + files.passphrase_key,
                        answers::secret_deleted(files.passphrase_key)),
            step<Drive>("rename " + files.pending + " " + files.identity, answers::renamed),
            reset_step(),
            step<Drive>("delete " + files.lock_intent, answers::file_deleted)};
}

TEST(LockPath, EachLockIssuesItsRequestsInOrderAndEndsLocked) {
    for (const bool configured : {true, false}) {
        SCOPED_TRACE(configured ? "configured" : "first lock");
        auto drive = submitted(configured);
        // The submit also draws the locking stage, so the wait shows from its start.
        bool first = true;
        for (const auto& next : configured ? configured_steps() : first_lock_steps()) {
            if (std::exchange(first, false)) {
                ASSERT_THAT(drive.requests(), ElementsAre(next.request, "render"));
                ASSERT_NE(stage_of<LockStage::Locking>(drive), nullptr);
            } else {
                ASSERT_THAT(drive.requests(), ElementsAre(next.request));
            }
            // The request text names the path but not the content, so the bytes are checked apart,
            // and before the answer below starts a new step.
            if (next.request == "write " + files.lock_intent) {
                EXPECT_EQ(answers::written_bytes(drive.probe()),
                          configured ? LockIntentFile::reuse().to_payload().value().bytes
                                     : replace_journal());
            }
            if (next.request == "write " + files.pending) {
                EXPECT_EQ(answers::written_bytes(drive.probe()), rewrapped_identity().bytes());
            }
            next.answer(drive);
        }
        ASSERT_TRUE(drive.completion.has_value());
        // Two optionals are nested: the outer one is set once the workflow completes, the inner
        // one holds the result of a lock. Returning without locking also completes, with the inner
        // one empty.
        ASSERT_TRUE(drive.completion->has_value());
        EXPECT_FALSE((*drive.completion)->is_unlocked());
        EXPECT_EQ((*drive.completion)->identity(),
                  configured ? current_identity() : rewrapped_identity());
        EXPECT_THAT(drive.requests(), ElementsAre("render"));
    }
}

TEST(LockForm, RefusalsKeepTheTypedTextsAndIssueNothing) {
    auto configured = started(true);
    EXPECT_FALSE(stage_of<LockStage::EnterPassphrase>(configured)->form.confirmation.has_value());
    // A configured form has no second field, so this event has nothing to fill and just redraws.
    configured.send({Event::ConfirmPassphrase{typed("x")}});
    EXPECT_THAT(configured.requests(), ElementsAre("render"));
    configured.send({Event::SubmitPassphrase{}});
    EXPECT_EQ(stage_of<LockStage::EnterPassphrase>(configured)->form.error,
              LockPassphraseFormError::Required);

    struct Row {
        std::string passphrase;
        std::string confirmation;
        LockPassphraseFormError error;
    };
    // A missing text is reported before a mismatch: an empty passphrase beside "chosen" is
    // Required. The trailing space in "chosen " counts, so the texts are compared untrimmed.
    for (const auto& row :
         std::vector<Row>{{"chosen", "", LockPassphraseFormError::Required},
                          {"chosen", "chosen ", LockPassphraseFormError::Mismatch},
                          {"", "chosen", LockPassphraseFormError::Required}}) {
        auto drive = started(false);
        drive.send({Event::Passphrase{typed(row.passphrase)}});
        drive.send({Event::ConfirmPassphrase{typed(row.confirmation)}});
        drive.send({Event::SubmitPassphrase{}});
        const auto* entering = stage_of<LockStage::EnterPassphrase>(drive);
        ASSERT_NE(entering, nullptr);
        EXPECT_EQ(entering->form.error, row.error);
        EXPECT_EQ(entering->form.confirmation->content().value, row.confirmation);
        EXPECT_THAT(drive.requests(), ElementsAre("render"));
    }
}

TEST(LockForm, AWrongPassphraseEmptiesTheFormAndWritesNothing) {
    auto drive = submitted(true);
    drive.answer(answers::does_not_open());
    const auto* entering = stage_of<LockStage::EnterPassphrase>(drive);
    ASSERT_NE(entering, nullptr);
    EXPECT_EQ(entering->form.error, LockPassphraseFormError::WrongPassphrase);
    // Unlike the refusals above, which keep the texts, a passphrase that fails to open the
    // identity has to be typed anew.
    EXPECT_EQ(entering->form.passphrase.content().value, "");
    EXPECT_TRUE(entering->form.configured);
    EXPECT_THAT(drive.requests(), ElementsAre("render"));
}

// A journal write that reports a failure is read back; what is found decides.
TEST(LockIntent, AnUncertainWriteIsSettledByReadingItBack) {
    struct Row {
        std::string name;
        answers::StorageResponse read;
        std::optional<std::string> message;
        LockRecovery recovery;
    };
    // Just the exact journal of this lock lets it go on. A missing one means nothing was
    // committed; a readable journal of the other kind is as inconclusive as broken bytes or a
    // failed read, since none of them tells whether this lock's write took effect.
    const std::vector<Row> rows{
        {"landed", answers::found(replace_journal()), std::nullopt, LockRecovery::PreIntent},
        {"missing", answers::not_found, "The lock intent was not saved.", LockRecovery::PreIntent},
        {"another digest", answers::found(LockIntentFile::reuse().to_payload().value().bytes),
         "Orvella could not confirm whether locking was committed.",
         LockRecovery::ReconciliationRequired},
        {"unreadable", answers::found({'{'}),
         "Orvella could not confirm whether locking was committed.",
         LockRecovery::ReconciliationRequired},
        {"read failed", answers::storage_error("io"),
         "Orvella could not confirm whether locking was committed.",
         LockRecovery::ReconciliationRequired},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto drive = submitted(false);
        // Two answers, for the rewrap and the pending file, bring the workflow to the journal
        // write, which the storage error below then hits.
        drive.answer(answers::rewrapped(rewrapped_identity()));
        drive.answer(answers::written);
        const log::testing::RecordCapture capture;
        drive.answer(answers::storage_error("disk full"));
        EXPECT_THAT(drive.requests(), ElementsAre("read " + files.lock_intent));
        drive.answer(row.read);
        if (!row.message) {
            EXPECT_THAT(drive.requests(), ElementsAre("secret delete " + files.passphrase_key));
            EXPECT_THAT(capture.messages(Level::warn),
                        ElementsAre("reconciling uncertain lock intent write"));
            continue;
        }
        const auto* failed = stage_of<LockStage::Failed>(drive);
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->message, *row.message);
        EXPECT_EQ(failed->recovery, row.recovery);
        // Walking away is allowed only while no journal of this lock can be on disk.
        drive.send({Event::ReturnWithoutLocking{}});
        // Without a journal the lock can be dropped: the workflow completes with no result and
        // deletes the pending file. Otherwise the event leaves it in Failed, and a retry reads the
        // journal again rather than writing it anew.
        if (row.recovery == LockRecovery::PreIntent) {
            ASSERT_TRUE(drive.completion.has_value());
            EXPECT_FALSE(drive.completion->has_value());
            EXPECT_THAT(drive.requests(), ElementsAre("delete " + files.pending));
        } else {
            EXPECT_NE(stage_of<LockStage::Failed>(drive), nullptr);
            drive.send({Event::Retry{}});
            EXPECT_THAT(drive.requests(), ElementsAre("read " + files.lock_intent));
        }
    }
}

// A stop at each checkpoint of a first lock, and a retry that repeats exactly that request.
TEST(LockCheckpoints, AFailureStopsAtItsCheckpointAndARetryRepeatsIt) {
    struct Row {
        std::size_t steps_before;
        std::function<void(Drive&)> fail;
        LockCheckpoint checkpoint;
        LockRecovery recovery;
        std::string message;
    };
    const auto with = [](auto response) {
        return [response](Drive& drive) { drive.answer(response); };
    };
    // steps_before counts the answered entries of the first-lock list, so 4 fails the rename.
    // Index 2, the journal write, is absent because its failure leads to a read-back instead of a
    // stop. It is also the dividing line: stops at 0 and 1 are PreIntent, those from 3 on are
    // Committed.
    const std::vector<Row> rows{
        {0,
         with(answers::IdentityResponse{effects::identity::RewrapIdentityResponse{
             effects::identity::RewrapIdentityResponse::Failed{"worker gone"}}}),
         LockCheckpoint::RewrapIdentity, LockRecovery::PreIntent, "worker gone"},
        {0, with(answers::rewrap_wrong_passphrase()), LockCheckpoint::RewrapIdentity,
         LockRecovery::PreIntent, "The current identity could not be opened."},
        {1, with(answers::storage_error("disk full")), LockCheckpoint::WritePending,
         LockRecovery::PreIntent, "disk full"},
        {3, with(answers::SecretResponse{answers::SecretResponse::DeleteError{"locked keyring"}}),
         LockCheckpoint::DeleteSecret, LockRecovery::Committed, "locked keyring"},
        {3, with(answers::secret_deleted("another.key")), LockCheckpoint::DeleteSecret,
         LockRecovery::Committed, "An unexpected credential was deleted."},
        {4, with(answers::storage_error("busy")), LockCheckpoint::PromotePending,
         LockRecovery::Committed, "busy"},
        {5,
         [](Drive& drive) {
             // A failed reset does not end the command: the forgetting still follows, and the
             // failure is reported after both.
             drive.answer_in_turn(answers::reset_failed("stuck"), answers::identity_forgotten());
         },
         LockCheckpoint::ResetRuntime, LockRecovery::Committed,
         effects::document::DocumentRuntimeError{
             effects::document::DocumentRuntimeError::Runtime{"stuck"}}
             .to_string()},
        {6, with(answers::storage_error("gone")), LockCheckpoint::ClearIntent,
         LockRecovery::Committed, "gone"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(to_string(row.checkpoint)));
        auto drive = submitted(false);
        const auto steps = first_lock_steps();
        for (std::size_t index = 0; index < row.steps_before; ++index) {
            steps[index].answer(drive);
        }
        // Taken before the failure, as the retry has to produce this same list in its own step.
        auto request = drive.requests();
        if (row.steps_before == 0) {
            // The submit's own render; a retry repeats the request alone.
            EXPECT_EQ(request.back(), "render");
            request.pop_back();
        }
        const log::testing::RecordCapture capture;
        row.fail(drive);
        const auto* failed = stage_of<LockStage::Failed>(drive);
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->checkpoint, row.checkpoint);
        EXPECT_EQ(failed->recovery, row.recovery);
        EXPECT_EQ(failed->message, row.message);
        EXPECT_THAT(
            capture.records(Level::warn),
            ElementsAre(answers::checkpoint_stop(
                "model::initialized::authenticated::active::ready::workflow::lock",
                "locking checkpoint failed", to_string(row.checkpoint), to_string(row.recovery))));
        drive.send({Event::Retry{}});
        EXPECT_EQ(drive.requests(), request);
        // A write's text shows the path alone; the bytes prove that the rewrapped identity
        // survived the failure, so the retry needs no second rewrap.
        if (row.checkpoint == LockCheckpoint::WritePending) {
            EXPECT_EQ(answers::written_bytes(drive.probe()), rewrapped_identity().bytes());
        }
    }
}

TEST(LockAnswers, AnAnswerAtAnotherCheckpointIsIgnored) {
    auto drive = submitted(true);
    drive.answer(answers::valid());
    drive.answer(answers::written);
    ASSERT_THAT(drive.requests(), ElementsAre("secret delete " + files.passphrase_key));
    // Both events fit other moments: the read-back result belongs to the journal write, the edit
    // to the form. Neither may move the lock off DeleteSecret.
    drive.send({Event::IntentRead{{effects::storage::files::LockIntentReconciliation::Missing{}}}});
    drive.send({Event::Passphrase{typed("late edit")}});
    const auto* locking = stage_of<LockStage::Locking>(drive);
    ASSERT_NE(locking, nullptr);
    EXPECT_EQ(locking->checkpoint, LockCheckpoint::DeleteSecret);
    // Covers the late edit's step; the keychain deletion stays pending in an earlier one.
    EXPECT_THAT(drive.requests(), ElementsAre("render"));
    EXPECT_EQ(to_string(Event{Event::IntentRead{}}), "lock intent read");
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::lock
