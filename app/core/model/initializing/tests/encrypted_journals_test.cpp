/*
 * Drives the encrypted start-up state with scripted answers to see how it deals with failures,
 * leftovers and the two journals of interrupted work. A test starts a machine with its five
 * requests out, answers them in a chosen order, then answers the follow-up requests by index,
 * counting from 5. The order matters, since some outcomes are decided before all five answers are
 * in. The result is read only after completed(), and the issued requests are compared as text
 * lines, which pins both what was asked and in which order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/effects/identity/request.hpp"
#include "app/core/model/initializing/encrypted/initializing_encrypted_context.hpp"
#include "app/core/model/initializing/tests/encrypted_answers.hpp"

namespace orvella::model::initializing::encrypted {
namespace {

using namespace testing;
using effects::identity::IdentityRequest;
using effects::storage::files::LockIntentReconciliation;
using encryption::passphrase::PassphrasePayload;
using ::testing::ElementsAre;

// A failure is reported as soon as the answers at hand settle it. An unreadable passphrase change
// journal ends the run with the first answer, while an identity that is too short is reported only
// with the last of the five.
TEST(InitializingEncryptedContext, FailsWithTheFirstFailureTheRulesMeet) {
    const auto identity = an_identity();
    const auto replacement = an_identity();
    // The parser rejects 199 bytes, and its own error text serves as the expected message, so the
    // test does not repeat that wording.
    const std::vector<std::uint8_t> short_identity(199, 1);
    const auto short_error = EncryptedPayload::from_bytes(short_identity).error().to_string();
    // Two bytes that neither journal format accepts. The same bytes are needed twice: as the
    // machine's answer here, and as garbage_read below for the reconciliations, which take the
    // narrower read response.
    const auto garbage = found(std::vector<std::uint8_t>{'x', '='});
    const effects::storage::response::StorageReadResponse garbage_read{
        effects::storage::response::StorageReadResponse::Found{StoragePayload{{'x', '='}}}};
    // The detail comes from the reconciliation itself, so the table pins only the sentence around
    // it. That sentence is not always there: with a passphrase change journal present, an
    // unreadable lock journal is reported by this bare text.
    const auto garbage_text = orvella::get<LockIntentReconciliation::Unreadable>(
                                  LockIntentReconciliation::from(garbage_read).value)
                                  .message;
    const auto change_garbage_text =
        orvella::get<effects::storage::files::PassphraseChangeIntentReconciliation::Unreadable>(
            effects::storage::files::PassphraseChangeIntentReconciliation::from(garbage_read).value)
            .message;
    const auto reuse = found_lock({LockIntent::Reuse{}});
    const auto read_error = StorageResponse{StorageResponse::Error{"disk gone"}};
    struct Case {
        const char* name;
        std::vector<Step> answers;  // the last one decides
        // Compared in full, trimming included: the keychain error "  no dbus \n" has to appear as
        // ": no dbus", and an error of one blank leaves no detail at all, so the sentence ends in
        // a full stop instead of a colon.
        std::string message;
    };
    const std::vector<Case> cases{
        {"identity unreadable",
         {at(change_read, not_found), at(identity_read, read_error)},
         "disk gone"},
        {"keychain unreadable",
         {at(change_read, not_found),
          at(passphrase_fetch,
             SecretResponse{SecretResponse::FetchError{{names.passphrase_key}, "  no dbus \n"}})},
         "Stored Orvella credentials could not be read: no dbus"},
        {"identity too short",
         {at(identity_read, found(short_identity)), at(pending_read, not_found),
          at(lock_read, not_found), at(passphrase_fetch, stored("secret")),
          at(change_read, not_found)},
         short_error},
        {"lock journal unreadable",
         {at(change_read, not_found), at(lock_read, garbage)},
         "Durable lock intent could not be read: " + garbage_text},
        {"passphrase change journal unreadable",
         {at(change_read, garbage)},
         "Durable passphrase change intent could not be read: " + change_garbage_text},
        {"passphrase change journal read fails",
         {at(change_read, read_error)},
         "Durable passphrase change intent could not be read: disk gone"},
        {"both journals",
         {at(change_read, found_change(replacement)), at(lock_read, reuse)},
         "Conflicting lock and passphrase change journals were found."},
        {"lock journal without identity, pending unanswered",
         {at(identity_read, not_found), at(lock_read, reuse), at(change_read, not_found)},
         "Durable lock recovery found no canonical identity."},
        {"passphrase change journal, lock journal unreadable",
         {at(change_read, found_change(replacement)), at(lock_read, garbage)},
         garbage_text},
        {"passphrase change journal without identity",
         {at(change_read, found_change(replacement)), at(lock_read, not_found),
          at(pending_read, not_found), at(passphrase_fetch, stored("secret")),
          at(identity_read, not_found)},
         "Passphrase change recovery found no canonical identity."},
        {"passphrase change journal without passphrase",
         {at(change_read, found_change(replacement)), at(lock_read, not_found),
          at(pending_read, not_found), at(identity_read, found(identity)),
          at(passphrase_fetch, nothing_stored)},
         "Passphrase change recovery found no saved passphrase."},
        {"passphrase change journal, keychain unreadable",
         {at(change_read, found_change(replacement)), at(lock_read, not_found),
          at(identity_read, found(identity)),
          at(passphrase_fetch,
             SecretResponse{SecretResponse::FetchError{{names.passphrase_key}, " "}})},
         "Stored Orvella credentials could not be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto machine = started();
        for (const auto& answer : c.answers) {
            // Asked before each answer, so a case fails if an earlier answer already ended the
            // run. Together with the check after the loop this proves that the last answer is the
            // deciding one.
            ASSERT_FALSE(machine.completed());
            answer(machine);
        }
        ASSERT_TRUE(machine.completed());
        ASSERT_NE(failure(machine), nullptr);
        EXPECT_EQ(*failure(machine), c.message);
        // A failed start leaves everything as it is: no deletion, rename or identity check may
        // have been issued beside the five start requests.
        EXPECT_EQ(machine.requests.size(), 5U) << "nothing more was asked";
    }
}

// A pending identity is a leftover when neither journal exists to claim it. The run deletes it and
// then checks the identity as if it had not been there; a deletion that fails does not stop the
// start.
TEST(InitializingEncryptedContext, LeftoversAreDeletedAndTheDecisionGoesOnWithoutThem) {
    const auto identity = an_identity();
    const auto leftover = an_identity();
    const StorageResponse deleted{StorageResponse::Deleted{}};
    const StorageResponse delete_failed{StorageResponse::Error{"busy"}};
    struct Case {
        const char* name;
        StorageResponse identity_file;
        StorageResponse pending_file;
        SecretResponse passphrase;
        // Answers to the requests after the first five. For an orphan, 5 is its deletion and 6 the
        // identity check, which is asked once the deletion is answered, whether or not it
        // succeeded.
        std::vector<Step> after;
        std::vector<std::string> extra_requests;
        // False when the run is expected to end Ready with an empty optional, which is the outcome
        // without an identity file, even if a passphrase is stored.
        bool ready_with_context;
    };
    const std::vector<Case> cases{
        {"nothing at all", not_found, not_found, nothing_stored, {}, {}, false},
        {"orphan pending identity",
         found(identity),
         found(leftover),
         nothing_stored,
         {at(5, deleted), at(6, does_not_open)},
         {"delete " + names.pending, "validate identity"},
         true},
        {"orphan pending identity that cannot be deleted",
         found(identity),
         found(leftover),
         nothing_stored,
         {at(5, delete_failed), at(6, does_not_open)},
         {"delete " + names.pending, "validate identity"},
         true},
        // The keychain may hold the passphrase's only copy, which a restored identity needs.
        {"passphrase without its identity file, kept",
         not_found,
         not_found,
         stored("secret"),
         {},
         {},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto machine = started();
        machine.answer(identity_read, c.identity_file);
        machine.answer(pending_read, c.pending_file);
        machine.answer(lock_read, not_found);
        // Both journals are absent in each case here. With one of them present, identity.pending
        // could belong to an interrupted change and would not count as an orphan.
        machine.answer(change_read, not_found);
        machine.answer(passphrase_fetch, c.passphrase);
        for (const auto& step : c.after) {
            ASSERT_FALSE(machine.completed());
            step(machine);
        }
        const auto issued = machine.requests.described();
        // Skips the five start requests, so for an orphan what remains is the deletion followed by
        // the check.
        EXPECT_EQ(std::vector<std::string>(issued.begin() + 5, issued.end()), c.extra_requests);
        ASSERT_TRUE(machine.completed());
        const auto* context = readied(machine);
        ASSERT_NE(context, nullptr);
        EXPECT_EQ(context->has_value(), c.ready_with_context);
        if (c.ready_with_context) {
            EXPECT_EQ((*context)->identity(), identity);
            // Locked, not failed: nothing was stored, so the check that did not open the identity
            // contradicts no saved passphrase.
            EXPECT_FALSE((*context)->is_unlocked());
        }
    }
}

// The lock journal names a replacement identity by its digest, and identity.pending holds that
// replacement. The replay deletes the saved passphrase, renames the pending file over the identity
// and deletes the journal last, so a start interrupted before that point still finds the journal
// and can replay again.
TEST(InitializingEncryptedContext, AnInterruptedLockIsReplayedAndEndsLocked) {
    const auto identity = an_identity();
    const auto replacement = an_identity();
    auto machine = started();
    machine.answer(change_read, not_found);
    machine.answer(lock_read, found_lock({LockIntent::Replace{digest_of(replacement)}}));
    machine.answer(pending_read, found(replacement));
    machine.answer(passphrase_fetch, stored("secret"));
    EXPECT_EQ(machine.requests.size(), 5U)
        << "the replay waits for the identity, and identity.pending is no orphan";
    machine.answer(identity_read, found(identity));
    // The recovery exists only from here on: the identity was the last of the five answers, and
    // the replay's first request is already out as number 5.
    ASSERT_NE(machine.state().lock_recovery(), nullptr);

    // A keychain that refuses the deletion parks the recovery in Failed instead of ending the
    // start. The rename is not issued while the passphrase may still be stored.
    machine.answer(5, SecretResponse{SecretResponse::DeleteError{"locked keychain"}});
    ASSERT_FALSE(machine.completed());
    EXPECT_TRUE(orvella::holds_alternative<lock_recovery::LockRecovery::Failed>(
        machine.state().lock_recovery()->stage()));
    // Request 5 has had its answer, so the retry issues the same deletion anew as request 6.
    machine.send({InitializingEncryptedContextEvent::LockRecovery{
        {lock_recovery::LockRecoveryEvent::Retry{}}}});
    machine.answer(6, SecretResponse{SecretResponse::Deleted{{names.passphrase_key}}});
    machine.answer(7, StorageResponse{StorageResponse::Renamed{}});
    machine.answer(8, StorageResponse{StorageResponse::Deleted{}});
    const auto issued = machine.requests.described();
    // The two equal lines are the failed deletion and its retry; the rename and the journal's
    // deletion follow once each.
    EXPECT_EQ(
        std::vector<std::string>(issued.begin() + 5, issued.end()),
        (std::vector<std::string>{
            "delete secret " + names.passphrase_key, "delete secret " + names.passphrase_key,
            "rename " + names.pending + " -> " + names.identity, "delete " + names.lock_intent}));
    ASSERT_TRUE(machine.completed());
    const auto* context = readied(machine);
    ASSERT_TRUE(context && *context);
    // The identity now comes from the pending file, and it is locked although "secret" was stored
    // when the run began.
    EXPECT_EQ((*context)->identity(), replacement);
    EXPECT_FALSE((*context)->is_unlocked());
}

// Here the saved passphrase is kept and decides the replay. The change is carried through once the
// passphrase has been found to open an identity, and the result is unlocked with it, whereas a
// replayed lock ends without a passphrase.
TEST(InitializingEncryptedContext, AnInterruptedPassphraseChangeIsReplayedAndEndsUnlocked) {
    const auto identity = an_identity();
    const auto replacement = an_identity();
    auto machine = started();
    machine.answer(change_read, found_change(replacement));
    machine.answer(lock_read, not_found);
    machine.answer(identity_read, found(identity));
    machine.answer(pending_read, found(replacement));
    // The last of the five answers. Without a saved passphrase the recovery would fail, as the
    // table of failures shows.
    machine.answer(passphrase_fetch, stored("new secret"));
    ASSERT_NE(machine.state().passphrase_change_recovery(), nullptr);
    // A first check that does not open is no failure during this recovery; it leads to a second
    // check, and only that one's success lets the rename go out.
    machine.answer(5, does_not_open);
    machine.answer(6, opens);
    machine.answer(7, StorageResponse{StorageResponse::Renamed{}});
    machine.answer(8, StorageResponse{StorageResponse::Deleted{}});
    const auto issued = machine.requests.described();
    // Both checks give the same line, so the list pins their number and their place before the
    // rename. The journal's deletion comes last here too.
    EXPECT_EQ(std::vector<std::string>(issued.begin() + 5, issued.end()),
              (std::vector<std::string>{"validate identity", "validate identity",
                                        "rename " + names.pending + " -> " + names.identity,
                                        "delete " + names.passphrase_change_intent}));
    ASSERT_TRUE(machine.completed());
    const auto* context = readied(machine);
    ASSERT_TRUE(context && *context);
    EXPECT_EQ((*context)->identity(), replacement);
    // The passphrase fetched from the keychain is the one handed on, together with the replacement
    // identity.
    EXPECT_EQ((*context)->passphrase()->expose_secret(), "new secret");
}

}  // namespace
}  // namespace orvella::model::initializing::encrypted
