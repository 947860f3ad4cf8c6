/*
 * Checks the encrypted start-up state when no journal calls for a recovery: five requests go out
 * together, their answers are gathered in whatever order they come, and then one identity check
 * decides the outcome. That check is request 5, and the deletion of an empty stored passphrase,
 * where there is one, is request 6. The later tests send answers that nobody waits for and make
 * sure that they neither advance the run nor repeat a step.
 */
#include "app/core/model/initializing/encrypted/initializing_encrypted_context.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/core/effects/identity/request.hpp"
#include "app/core/model/initializing/tests/encrypted_answers.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initializing::encrypted {
namespace {

using namespace testing;
using effects::identity::IdentityRequest;
using effects::storage::files::LockIntentReconciliation;
using encryption::passphrase::PassphrasePayload;
using ::testing::ElementsAre;

TEST(InitializingEncryptedContext, ReadsEverythingAtOnceAndChecksTheIdentityOnlyOnceAllIsIn) {
    const auto identity = an_identity();
    // Starts in ascending order, which next_permutation needs to visit all 120 orders before it
    // returns false.
    std::array<std::size_t, 5> order{identity_read, pending_read, lock_read, change_read,
                                     passphrase_fetch};
    // Looked up by request index below, so the entries have to stand in the order of Read.
    const std::array<Step, 5> answers{
        at(identity_read, found(identity)), at(pending_read, not_found), at(lock_read, not_found),
        at(change_read, not_found), at(passphrase_fetch, stored("secret"))};
    do {
        auto machine = started();
        ASSERT_EQ(
            machine.requests.described(),
            (std::vector<std::string>{
                "read " + names.identity, "read " + names.pending, "read " + names.lock_intent,
                "read " + names.passphrase_change_intent, "fetch secret " + names.passphrase_key}));
        for (const auto request : order) {
            // Checked before each answer, so the sixth request can appear only after the fifth
            // answer, whichever that is.
            ASSERT_EQ(machine.requests.size(), 5U) << "the check waits for every answer";
            answers[request](machine);
        }
        ASSERT_EQ(machine.requests.size(), 6U);
        const auto& check = orvella::get<IdentityRequest::ValidateIdentity>(
            machine.requests.at<IdentityRequest>(5).value);
        EXPECT_EQ(check.identity, identity);
        EXPECT_EQ(check.passphrase, PassphrasePayload("secret"));
        machine.answer(5, opens);
        ASSERT_TRUE(machine.completed());
        const auto* context = readied(machine);
        ASSERT_TRUE(context && *context);
        EXPECT_EQ((*context)->identity(), identity);
        EXPECT_EQ((*context)->passphrase()->expose_secret(), "secret");
    } while (std::next_permutation(order.begin(), order.end()));
}

// A stored passphrase that does not open the identity is a failure. With none stored the empty
// passphrase is tried: if it opens, the context is unlocked with it, otherwise it is locked. An
// empty passphrase found in the keychain also unlocks, but its item is deleted first.
TEST(InitializingEncryptedContext, TheIdentityCheckDecidesBetweenUnlockedLockedAndFailed) {
    const auto identity = an_identity();
    // Number 6, since the start took 0 to 4 and the check 5.
    const auto legacy_deleted =
        at(6, SecretResponse{SecretResponse::Deleted{{names.passphrase_key}}});
    // The same reply as an event, once the request was answered for another key.
    const Step legacy_deleted_late = [](Machine& machine) {
        // Sent as an event because request 6 was used up by the reply for "other". That reply must
        // not count as the deletion, and it does not cause a second request either: the case
        // expects one deletion line for its two steps.
        machine.send({InitializingEncryptedContextEvent::SecretDeleted{
            {effects::secret::SecretDeleteResponse::Deleted{{names.passphrase_key}}}}});
    };
    struct Case {
        const char* name;
        // A missing item and an empty one both lead to a check with the empty passphrase, but they
        // differ when it does not open: missing ends locked, empty ends in the mismatch failure.
        std::optional<std::string> stored;
        IdentityResponse answer;
        std::vector<Step> after;  // answers to the requests that follow the check
        std::vector<std::string> extra_requests;
        std::optional<std::string> unlocked_with;  // none: locked, unless failed
        std::optional<std::string> failed;
    };
    const std::string mismatch = "Stored Orvella credentials do not match the local identity.";
    const std::string delete_legacy = "delete secret " + names.passphrase_key;
    const std::vector<Case> cases{
        {"stored opens", "secret", opens, {}, {}, "secret", std::nullopt},
        {"stored does not open", "secret", does_not_open, {}, {}, std::nullopt, mismatch},
        {"stored empty opens", "", opens, {legacy_deleted}, {delete_legacy}, "", std::nullopt},
        {"stored empty opens, deletion fails",
         "",
         opens,
         {at(6, SecretResponse{SecretResponse::DeleteError{"locked keychain"}})},
         {delete_legacy},
         "",
         std::nullopt},
        {"stored empty opens, reply for another key first",
         "",
         opens,
         {at(6, SecretResponse{SecretResponse::Deleted{{"other"}}}), legacy_deleted_late},
         {delete_legacy},
         "",
         std::nullopt},
        {"stored empty does not open", "", does_not_open, {}, {}, std::nullopt, mismatch},
        {"none stored, empty opens", std::nullopt, opens, {}, {}, "", std::nullopt},
        {"none stored, locked", std::nullopt, does_not_open, {}, {}, std::nullopt, std::nullopt},
        {"worker fails",
         "secret",
         validation({ValidateIdentityResponse::Failed{"boom"}}),
         {},
         {},
         std::nullopt,
         "Stored Orvella identity could not be validated."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto machine = started();
        machine.answer(identity_read, found(identity));
        machine.answer(pending_read, not_found);
        machine.answer(lock_read, not_found);
        machine.answer(change_read, not_found);
        machine.answer(passphrase_fetch, c.stored ? stored(*c.stored) : nothing_stored);
        const auto& check = orvella::get<IdentityRequest::ValidateIdentity>(
            machine.requests.at<IdentityRequest>(5).value);
        // With nothing stored the check still goes out, carrying the empty passphrase.
        EXPECT_EQ(check.passphrase, PassphrasePayload(c.stored.value_or("")));
        machine.answer(5, c.answer);
        for (const auto& step : c.after) {
            ASSERT_FALSE(machine.completed()) << "the check waits for the deletion of its item";
            step(machine);
        }
        const auto issued = machine.requests.described();
        // From 6 on, because the check itself is number 5 here; the journal tests cut at 5.
        EXPECT_EQ(std::vector<std::string>(issued.begin() + 6, issued.end()), c.extra_requests);
        ASSERT_TRUE(machine.completed());
        if (c.failed) {
            ASSERT_NE(failure(machine), nullptr);
            EXPECT_EQ(*failure(machine), *c.failed);
            // A failed run has no context to look at.
            continue;
        }
        const auto* context = readied(machine);
        ASSERT_TRUE(context && *context);
        EXPECT_EQ((*context)->identity(), identity);
        // Compares presence first, as an assertion, so the line that reads the passphrase is
        // reached only when there is one.
        ASSERT_EQ((*context)->passphrase().has_value(), c.unlocked_with.has_value());
        if (c.unlocked_with) {
            EXPECT_EQ((*context)->passphrase()->expose_secret(), *c.unlocked_with);
        }
    }
}

// An event that does not fit the current stage is logged and dropped. The counts after the events
// show that none of them issued a request or ended the run.
TEST(InitializingEncryptedContext, StrayAnswersAreLoggedAndChangeNothing) {
    using E = InitializingEncryptedContextEvent;
    log::testing::RecordCapture capture("model=info");
    auto machine = started();
    machine.answer(identity_read, found(an_identity()));
    machine.answer(pending_read, not_found);
    machine.answer(lock_read, not_found);
    machine.answer(change_read, not_found);
    // The fifth answer is for another key, so the passphrase still counts as unanswered and the
    // identity check does not start. This keeps the state in its reading stage for the events
    // below.
    machine.answer(passphrase_fetch,
                   SecretResponse{SecretResponse::Fetched{DeviceSecret{{"other"}, ""}}});
    machine.send({E::LockRecovery{{lock_recovery::LockRecoveryEvent::Retry{}}}});
    machine.send({E::PassphraseChangeRecovery{
        {passphrase_change_recovery::PassphraseChangeRecoveryEvent::Retry{}}}});
    machine.send({E::IdentityValidated{{ValidateIdentityResponse::Valid{}}}});
    machine.send({E::SecretDeleted{
        {effects::secret::SecretDeleteResponse::Deleted{{names.passphrase_key}}}}});
    EXPECT_EQ(machine.requests.size(), 5U);
    EXPECT_FALSE(machine.completed());
    // The only stray logged as an error; the other four are warnings.
    EXPECT_THAT(capture.records(log::Level::error),
                ElementsAre(::testing::Field(&log::testing::CapturedRecord::message,
                                             "unexpected secret response: fetched: secret: other, "
                                             "ignoring")));
    std::vector<std::string> warnings;
    for (const auto& record : capture.records(log::Level::warn)) {
        warnings.push_back(record.message);
    }
    // Exactly these four, in the order the events were sent. A further warning from the ordinary
    // answers above would fail the test too.
    EXPECT_THAT(warnings,
                ElementsAre("lock recovery event received outside recovery",
                            "passphrase change recovery event received outside recovery",
                            "identity validation response arrived outside validation",
                            ::testing::StartsWith("secret deletion answer without a deletion")));
}

// Covers the stage between a successful check and the deletion that follows it. The check is
// decided by then, so a second Valid must neither issue another deletion nor end the run early.
TEST(InitializingEncryptedContext, AStrayWorkerAnswerDoesNotStartADecidedCheckOver) {
    auto machine = started();
    machine.answer(identity_read, found(an_identity()));
    machine.answer(pending_read, not_found);
    machine.answer(lock_read, not_found);
    machine.answer(change_read, not_found);
    // Stored but empty, which is the case that needs a deletion and so leaves the run open after
    // the check.
    machine.answer(passphrase_fetch, stored(""));
    machine.answer(5, opens);
    ASSERT_EQ(machine.requests.size(), 7U) << "the stored empty passphrase is being deleted";
    machine.send({InitializingEncryptedContextEvent::IdentityValidated{
        {ValidateIdentityResponse::Valid{}}}});
    EXPECT_EQ(machine.requests.size(), 7U);
    EXPECT_FALSE(machine.completed());
    // The awaited deletion answer still ends the run, so the stray event did not disturb the stage
    // either.
    machine.answer(6, SecretResponse{SecretResponse::Deleted{{names.passphrase_key}}});
    ASSERT_TRUE(machine.completed());
    const auto* context = readied(machine);
    ASSERT_TRUE(context && *context);
    // The outcome of the first check has been kept through the deletion: unlocked with the empty
    // passphrase, not locked.
    EXPECT_EQ((*context)->passphrase()->expose_secret(), "");
}

}  // namespace
}  // namespace orvella::model::initializing::encrypted
