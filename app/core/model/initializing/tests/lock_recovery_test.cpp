/*
 * Checks that an interrupted lock is finished from its stored intent. The state deletes the
 * passphrase secret, renames the pending identity over the current one if a replacement still has
 * to be promoted, and deletes the intent last, so that a restart before that point can replay the
 * steps. It issues one request at a time, so in a run without failures the request number equals
 * the step number. A failed step parks the state in Failed with its checkpoint until a Retry event
 * arrives; success completes it with the identity to keep.
 */
#include "app/core/model/initializing/lock_recovery/lock_recovery.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/effects/secret/secret.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/model/initializing/tests/fixtures.hpp"
#include "app/core/model/initializing/tests/machine.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initializing::lock_recovery {
namespace {

using effects::secret::SecretResponse;
using effects::storage::files::LockIntent;
using effects::storage::response::StorageResponse;
using encryption::encrypted_payload::EncryptedPayload;
using testing::an_identity;
using testing::digest_of;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::names;
using Checkpoint = LockRecoveryCheckpoint;
using Machine = testing::Machine<LockRecovery, EncryptedPayload, LockRecoveryEvent>;

// The first argument is the identity at its final path, the second the pending file's content, if
// there is one.
Machine started(const EncryptedPayload& identity, const std::optional<EncryptedPayload>& pending,
                const LockIntent& intent) {
    return Machine(LockRecovery::start(testing::client_scope(), identity, pending, intent),
                   &LockRecovery::update);
}

// The intent carries only a digest of the replacement, not the payload, so recovery has to compare
// it with the identities it was given.
LockIntent replace(const EncryptedPayload& replacement) {
    return {LockIntent::Replace{digest_of(replacement)}};
}

const LockIntent reuse{LockIntent::Reuse{}};

// The successful answer of request i, by its kind.
void succeed(Machine& machine, std::size_t i) {
    // The kind is read from the printed request, so the expected texts below and these prefixes
    // must change together. Whatever is neither a secret deletion nor a rename is answered as a
    // deleted file.
    const auto line = machine.requests.described().at(i);
    if (line.starts_with("delete secret")) {
        machine.answer(i, SecretResponse{SecretResponse::Deleted{{names.passphrase_key}}});
    } else if (line.starts_with("rename")) {
        machine.answer(i, StorageResponse{StorageResponse::Renamed{}});
    } else {
        machine.answer(i, StorageResponse{StorageResponse::Deleted{}});
    }
}

const std::string delete_secret = "delete secret " + names.passphrase_key;
const std::string promote = "rename " + names.pending + " -> " + names.identity;
const std::string clear_intent = "delete " + names.lock_intent;

// The secret deletion is replayed in each case, even after the rename was done, because the intent
// does not record how far the lock had got. A reuse intent leaves the pending file alone: it is
// neither renamed nor deleted.
TEST(LockRecovery, ReplaysTheRemainingStepsAndHandsBackTheIdentityToKeep) {
    // The cases tell the two payloads apart by value, so an_identity() has to give a different one
    // on each call.
    const auto identity = an_identity();
    const auto replacement = an_identity();
    struct Case {
        const char* name;
        std::optional<EncryptedPayload> pending;
        LockIntent intent;
        std::vector<std::string> steps;
        EncryptedPayload kept;
    };
    const std::vector<Case> cases{
        {"reuse", std::nullopt, reuse, {delete_secret, clear_intent}, identity},
        {"reuse ignores a pending file",
         replacement,
         reuse,
         {delete_secret, clear_intent},
         identity},
        {"replace with the pending file",
         replacement,
         replace(replacement),
         {delete_secret, promote, clear_intent},
         replacement},
        // The crash came after the rename: the identity is already the replacement.
        {"replace already promoted",
         std::nullopt,
         replace(identity),
         {delete_secret, clear_intent},
         identity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto machine = started(identity, c.pending, c.intent);
        for (std::size_t step = 0; step < c.steps.size(); ++step) {
            ASSERT_EQ(machine.requests.size(), step + 1) << "one step at a time";
            ASSERT_FALSE(machine.completed());
            succeed(machine, step);
        }
        EXPECT_EQ(machine.requests.described(), c.steps);
        ASSERT_TRUE(machine.completed());
        EXPECT_EQ(machine.result(), c.kept);
    }
}

// With a replace intent, the digest must match the pending file or, without one, the current
// identity. If it doesn't, nothing may be deleted or renamed, so no request is issued. A retry has
// the same payloads to compare and can't succeed; it changes only the message.
TEST(LockRecovery, AReplacementThatCannotBeVerifiedFailsAtOnceAndARetryOnlyRewordsIt) {
    const auto identity = an_identity();
    const auto replacement = an_identity();
    const auto other = an_identity();
    struct Case {
        const char* name;
        std::optional<EncryptedPayload> pending;
        std::string message;
    };
    const std::vector<Case> cases{
        {"pending differs", other,
         "Pending replacement identity does not match durable lock intent."},
        {"no pending, identity differs", std::nullopt,
         "Replacement identity is missing and canonical identity does not match durable lock "
         "intent."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto machine = started(identity, c.pending, replace(replacement));
        EXPECT_EQ(machine.requests.size(), 0U);
        const auto* failed = orvella::get_if<LockRecovery::Failed>(&machine.state().stage());
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->message, c.message);
        EXPECT_EQ(failed->checkpoint, Checkpoint::VerifyReplacement);

        machine.send({LockRecoveryEvent::Retry{}});
        EXPECT_EQ(machine.requests.size(), 0U);
        // Looked up again because send() moves the old state out and stores a new one, which
        // leaves the earlier pointer unusable.
        failed = orvella::get_if<LockRecovery::Failed>(&machine.state().stage());
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->message, "Replacement identity still cannot be verified.");
    }
}

// Steps that already succeeded are not run again after a failure. An answer that reports the
// deletion of some other key counts as a failure too, since it does not show that the passphrase
// is gone.
TEST(LockRecovery, AFailedStepWaitsForARetryThatRepeatsExactlyThatStep) {
    const auto identity = an_identity();
    const auto replacement = an_identity();
    struct Case {
        const char* name;
        // Index of the step that fails. The number inside the fail function must be the same, as
        // that is the request it answers.
        std::size_t failing;
        std::function<void(Machine&)> fail;
        Checkpoint checkpoint;
        std::string message;
    };
    const std::vector<Case> cases{
        {"keychain delete fails", 0,
         [](Machine& m) { m.answer(0, SecretResponse{SecretResponse::DeleteError{"locked"}}); },
         Checkpoint::DeleteSecret, "locked"},
        {"keychain deletes another item", 0,
         [](Machine& m) { m.answer(0, SecretResponse{SecretResponse::Deleted{{"other"}}}); },
         Checkpoint::DeleteSecret, "Unexpected credential deletion response."},
        {"rename fails", 1,
         [](Machine& m) { m.answer(1, StorageResponse{StorageResponse::Error{"busy"}}); },
         Checkpoint::PromotePending, "busy"},
        {"journal delete fails", 2,
         [](Machine& m) { m.answer(2, StorageResponse{StorageResponse::Error{"read-only"}}); },
         Checkpoint::ClearIntent, "read-only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log::testing::RecordCapture capture("model=info");
        auto machine = started(identity, replacement, replace(replacement));
        for (std::size_t step = 0; step < c.failing; ++step) {
            succeed(machine, step);
        }
        c.fail(machine);
        const auto* failed = orvella::get_if<LockRecovery::Failed>(&machine.state().stage());
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->checkpoint, c.checkpoint);
        EXPECT_EQ(failed->message, c.message);
        const auto warnings = capture.records(log::Level::warn);
        ASSERT_EQ(warnings.size(), 1U);
        EXPECT_EQ(warnings[0].message, "lock recovery checkpoint failed");
        EXPECT_THAT(warnings[0].fields,
                    ElementsAre(log::Field("checkpoint", to_string(c.checkpoint))));

        machine.send({LockRecoveryEvent::Retry{}});
        const auto issued = machine.requests.described();
        // The steps up to and including the failed one make failing + 1 requests, and the retry
        // adds one. If the rename fails, that is delete, rename, rename: three requests, with the
        // last equal to number 1.
        ASSERT_EQ(issued.size(), c.failing + 2);
        EXPECT_EQ(issued.back(), issued[c.failing]);
        // Three steps and one repeat make four requests in all. After a failed rename the loop
        // answers number 2, the repeated rename, and number 3, the intent deletion.
        for (std::size_t step = c.failing + 1; step < 4; ++step) {
            succeed(machine, step);
        }
        ASSERT_TRUE(machine.completed());
        EXPECT_EQ(machine.result(), replacement);
    }
}

// Events are matched to the running checkpoint. If a stray one were accepted, the state could skip
// the secret deletion or issue it twice. Each of the three costs one render and nothing else, and
// the open request can still be answered afterwards.
TEST(LockRecovery, AnswersForAnotherStepAndRetriesWhileRunningOnlyRender) {
    auto machine = started(an_identity(), std::nullopt, reuse);
    const auto renders = machine.requests.renders();
    machine.send({LockRecoveryEvent::PendingPromoted{{}}});
    machine.send({LockRecoveryEvent::IntentCleared{{}}});
    machine.send({LockRecoveryEvent::Retry{}});
    EXPECT_EQ(machine.requests.renders(), renders + 3);
    EXPECT_THAT(machine.requests.described(), ElementsAre(delete_secret));
    const auto* running = orvella::get_if<LockRecovery::Running>(&machine.state().stage());
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->checkpoint, Checkpoint::DeleteSecret);
    succeed(machine, 0);
    EXPECT_THAT(machine.requests.described(), ElementsAreArray({delete_secret, clear_intent}));
}

// The printed form names the key of a secret and the outcome, or the error text. An empty response
// prints as "deleted", which shows that the default value stands for success; the stray events
// above are therefore successful answers that still change nothing.
TEST(LockRecovery, EventsPrintTheirAnswersWithoutSecrets) {
    using E = LockRecoveryEvent;
    EXPECT_EQ(to_string(E{E::Retry{}}), "retry lock recovery");
    EXPECT_EQ(to_string(E{E::SecretDeleted{
                  {effects::secret::SecretDeleteResponse::Deleted{{"k.encryptionPassphrase"}}}}}),
              "secret deleted: deleted: k.encryptionPassphrase");
    EXPECT_EQ(to_string(E{E::PendingPromoted{
                  {effects::storage::response::StorageRenameResponse::RenameError{"busy"}}}}),
              "pending identity promoted: rename error: busy");
    EXPECT_EQ(to_string(E{E::IntentCleared{{}}}), "lock intent cleared: deleted");
}

}  // namespace
}  // namespace orvella::model::initializing::lock_recovery
