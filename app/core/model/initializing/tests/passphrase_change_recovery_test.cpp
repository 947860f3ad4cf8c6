/*
 * Checks how an interrupted passphrase change is settled by trying the saved passphrase on the
 * identities. The canonical identity is validated first, and the pending one only if the first
 * does not open and the pending file matches the journal. If the canonical one opens, a pending
 * file is deleted; if the pending one opens, it is renamed into place. The journal is deleted
 * last, and the state completes with the opened identity and its passphrase. One request is open
 * at a time, so answers are written as functions that take the request number.
 */
#include "app/core/model/initializing/passphrase_change_recovery/passphrase_change_recovery.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/effects/identity/request.hpp"
#include "app/core/effects/identity/response.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/model/initializing/tests/fixtures.hpp"
#include "app/core/model/initializing/tests/machine.hpp"

namespace orvella::model::initializing::passphrase_change_recovery {
namespace {

using effects::identity::IdentityRequest;
using effects::identity::IdentityResponse;
using effects::identity::ValidateIdentityResponse;
using effects::storage::response::StorageResponse;
using encryption::encrypted_payload::EncryptedPayload;
using encryption::passphrase::Passphrase;
using encryption::passphrase::PassphrasePayload;
using initialized::encrypted::EncryptedContext;
using testing::an_identity;
using ::testing::ElementsAre;
using testing::names;
using Checkpoint = PassphraseChangeRecoveryCheckpoint;
using Event = PassphraseChangeRecoveryEvent;
using Machine = testing::Machine<PassphraseChangeRecovery, EncryptedContext, Event>;
using Answer = std::function<void(Machine&, std::size_t)>;

// pending_matches is handed in ready made: the state is told whether the pending file agrees with
// the journal. When it is false, the pending identity is not tried at all.
Machine started(const EncryptedPayload& canonical, const std::optional<EncryptedPayload>& pending,
                bool pending_matches) {
    return Machine(PassphraseChangeRecovery::start(testing::client_scope(), canonical, pending,
                                                   Passphrase::from_text(std::string("new secret")),
                                                   pending_matches),
                   &PassphraseChangeRecovery::update);
}

// WrongPassphrase and Failed are kept apart on purpose in the cases below: the first is a verdict
// that moves on to the next identity, the second says nothing about the identity and stops at the
// check that was running.
Answer validation(ValidateIdentityResponse response) {
    return [response](Machine& m, std::size_t i) { m.answer(i, IdentityResponse{response}); };
}
const Answer opens = validation({ValidateIdentityResponse::Valid{}});
const Answer does_not_open = validation({ValidateIdentityResponse::WrongPassphrase{}});
const Answer worker_fails = validation({ValidateIdentityResponse::Failed{"worker stopped"}});
const Answer file_done = [](Machine& m, std::size_t i) {
    m.answer(i, StorageResponse{StorageResponse::Deleted{}});
};
const Answer renamed = [](Machine& m, std::size_t i) {
    m.answer(i, StorageResponse{StorageResponse::Renamed{}});
};
Answer storage_fails(std::string message) {
    return [message](Machine& m, std::size_t i) {
        m.answer(i, StorageResponse{StorageResponse::Error{message}});
    };
}

const std::string validate = "validate identity";
const std::string delete_pending = "delete " + names.pending;
const std::string promote = "rename " + names.pending + " -> " + names.identity;
const std::string clear_journal = "delete " + names.passphrase_change_intent;

// The three cases are the points at which the change can have stopped. Which identity opens tells
// whether the new passphrase was stored before or after the rename, and the remaining file steps
// follow from that. Without a pending file there is nothing to delete or rename, so only the
// journal is left.
TEST(PassphraseChangeRecovery, FindsTheIdentityTheSavedPassphraseOpensAndClearsTheJournalLast) {
    const auto canonical = an_identity();
    const auto pending = an_identity();
    struct Case {
        const char* name;
        std::optional<EncryptedPayload> pending;
        std::vector<Answer> answers;
        std::vector<std::string> steps;
        EncryptedPayload unlocked;
    };
    const std::vector<Case> cases{
        {"passphrase stored, rename not done",
         pending,
         {does_not_open, opens, renamed, file_done},
         {validate, validate, promote, clear_journal},
         pending},
        {"passphrase not yet stored",
         pending,
         {opens, file_done, file_done},
         {validate, delete_pending, clear_journal},
         canonical},
        {"rename done", std::nullopt, {opens, file_done}, {validate, clear_journal}, canonical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto machine = started(canonical, c.pending, true);
        // Both checks print as "validate identity", so the request itself is read to prove that
        // the canonical identity comes first and is tried with the saved passphrase.
        const auto& first = orvella::get<IdentityRequest::ValidateIdentity>(
            machine.requests.at<IdentityRequest>(0).value);
        EXPECT_EQ(first.identity, canonical);
        EXPECT_EQ(first.passphrase, PassphrasePayload("new secret"));
        for (std::size_t step = 0; step < c.answers.size(); ++step) {
            ASSERT_EQ(machine.requests.size(), step + 1) << "one step at a time";
            ASSERT_FALSE(machine.completed());
            // The step number doubles as the request number, which holds because each answer leads
            // to exactly one new request until the last completes the state.
            c.answers[step](machine, step);
        }
        EXPECT_EQ(machine.requests.described(), c.steps);
        ASSERT_TRUE(machine.completed());
        EXPECT_EQ(machine.result().identity(), c.unlocked);
        ASSERT_TRUE(machine.result().passphrase().has_value());
        EXPECT_EQ(machine.result().passphrase()->expose_secret(), "new secret");
    }
}

// A failed file step is repeated alone, without new checks. When neither identity opens there is
// no single step to repeat, so the checks start over. With pending_matches false, one wrong
// passphrase is enough to reach that point.
TEST(PassphraseChangeRecovery, AFailedStepWaitsAndARetryRepeatsItOrTheChecks) {
    const auto canonical = an_identity();
    const auto pending = an_identity();
    const std::string neither = "The saved passphrase opens neither journal-matching identity.";
    struct Case {
        const char* name;
        bool pending_matches;
        std::vector<Answer> answers;  // the last one fails
        Checkpoint checkpoint;
        std::string message;
        std::string retried;
    };
    const std::vector<Case> cases{
        {"pending not the journal's",
         false,
         {does_not_open},
         Checkpoint::SelectIdentity,
         neither,
         validate},
        {"opens neither",
         true,
         {does_not_open, does_not_open},
         Checkpoint::SelectIdentity,
         neither,
         validate},
        {"worker fails on canonical",
         true,
         {worker_fails},
         Checkpoint::ValidateCanonical,
         "worker stopped",
         validate},
        {"worker fails on pending",
         true,
         {does_not_open, worker_fails},
         Checkpoint::ValidatePending,
         "worker stopped",
         validate},
        {"pending delete fails",
         true,
         {opens, storage_fails("busy")},
         Checkpoint::DeletePending,
         "busy",
         delete_pending},
        {"rename fails",
         true,
         {does_not_open, opens, storage_fails("busy")},
         Checkpoint::PromotePending,
         "busy",
         promote},
        {"journal delete fails",
         true,
         {opens, file_done, storage_fails("read-only")},
         Checkpoint::ClearJournal,
         "read-only",
         clear_journal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto machine = started(canonical, pending, c.pending_matches);
        for (std::size_t step = 0; step < c.answers.size(); ++step) {
            c.answers[step](machine, step);
        }
        // The count equals the number of answers, so the failure itself issued no request and the
        // state is waiting for the user.
        ASSERT_EQ(machine.requests.size(), c.answers.size()) << "nothing more is asked";
        const auto* failed =
            orvella::get_if<PassphraseChangeRecovery::Failed>(&machine.state().stage());
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->checkpoint, c.checkpoint);
        EXPECT_EQ(failed->message, c.message);

        machine.send({Event::Retry{}});
        // The retry's request gets the number c.answers.size(). In "opens neither" two checks were
        // answered as 0 and 1, and the retry is number 2.
        ASSERT_EQ(machine.requests.size(), c.answers.size() + 1);
        EXPECT_EQ(machine.requests.described().back(), c.retried);
        if (c.checkpoint == Checkpoint::SelectIdentity) {
            // The checks start again from the canonical identity.
            const auto& again = orvella::get<IdentityRequest::ValidateIdentity>(
                machine.requests.at<IdentityRequest>(c.answers.size()).value);
            EXPECT_EQ(again.identity, canonical);
        }
        EXPECT_FALSE(machine.completed());
    }
}

// Only the canonical check is running here. Accepting the PendingValidated event would pick the
// pending identity before the canonical one had been judged, and accepting JournalCleared would
// end the recovery early. All four events must only render, and the one open request must not be
// issued again by the retry.
TEST(PassphraseChangeRecovery, AnswersForAStepThatIsNotRunningOnlyRender) {
    auto machine = started(an_identity(), an_identity(), true);
    const auto renders = machine.requests.renders();
    machine.send({Event::PendingDeleted{{}}});
    machine.send({Event::PendingValidated{{ValidateIdentityResponse::Valid{}}}});
    machine.send({Event::JournalCleared{{}}});
    machine.send({Event::Retry{}});
    EXPECT_EQ(machine.requests.renders(), renders + 4);
    EXPECT_THAT(machine.requests.described(), ElementsAre(validate));
    EXPECT_FALSE(machine.completed());
}

}  // namespace
}  // namespace orvella::model::initializing::passphrase_change_recovery
