#include "app/core/model/initializing/encrypted/initializing_encrypted_context.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/effects/identity/response.hpp"
#include "app/core/effects/secret/secret.hpp"
#include "app/core/model/initializing/tests/fixtures.hpp"
#include "app/core/model/initializing/tests/machine.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initializing::encrypted {
namespace {

using effects::identity::IdentityRequest;
using effects::identity::IdentityResponse;
using effects::identity::ValidateIdentityResponse;
using effects::secret::DeviceSecret;
using effects::secret::SecretResponse;
using effects::storage::files::LockIntent;
using effects::storage::files::LockIntentFile;
using effects::storage::files::LockIntentReconciliation;
using effects::storage::files::PassphraseChangeIntentFile;
using effects::storage::payload::StoragePayload;
using effects::storage::response::StorageResponse;
using encryption::encrypted_payload::EncryptedPayload;
using encryption::passphrase::PassphrasePayload;
using testing::an_identity;
using testing::digest_of;
using ::testing::ElementsAre;
using testing::names;
using Machine = testing::Machine<InitializingEncryptedContext, EncryptedContextResult,
                                 InitializingEncryptedContextEvent>;

// The requests of the start, in their order.
enum Read : std::size_t { identity_read, pending_read, lock_read, change_read, passphrase_fetch };

Machine started() {
    return Machine(InitializingEncryptedContext::start(testing::client_scope()),
                   &InitializingEncryptedContext::update);
}

StorageResponse found(std::vector<std::uint8_t> bytes) {
    return {StorageResponse::Found{StoragePayload{std::move(bytes)}}};
}
StorageResponse found(const EncryptedPayload& payload) {
    return found(payload.bytes());
}
const StorageResponse not_found{StorageResponse::NotFound{}};
StorageResponse found_lock(LockIntent intent) {
    return found(LockIntentFile{1, std::move(intent)}.to_payload().value().bytes);
}
StorageResponse found_change(const EncryptedPayload& replacement) {
    return found(PassphraseChangeIntentFile{1, digest_of(replacement)}.to_payload().value().bytes);
}
SecretResponse stored(std::string value) {
    return {SecretResponse::Fetched{DeviceSecret{{names.passphrase_key}, std::move(value)}}};
}
const SecretResponse nothing_stored{SecretResponse::Missing{{names.passphrase_key}}};
IdentityResponse validation(ValidateIdentityResponse response) {
    return {std::move(response)};
}
const IdentityResponse opens = validation({ValidateIdentityResponse::Valid{}});
const IdentityResponse does_not_open = validation({ValidateIdentityResponse::WrongPassphrase{}});

// An answer to one of the start's requests.
using Step = std::function<void(Machine&)>;
template <class Response>
Step at(std::size_t request, Response response) {
    return [request, response](Machine& machine) { machine.answer(request, response); };
}

const std::string* failure(const Machine& machine) {
    const auto* failed = std::get_if<EncryptedContextResult::Failed>(&machine.result().value);
    return failed ? &failed->message : nullptr;
}

const std::optional<initialized::encrypted::EncryptedContext>* readied(const Machine& machine) {
    const auto* done = std::get_if<EncryptedContextResult::Ready>(&machine.result().value);
    return done ? &done->value : nullptr;
}

TEST(InitializingEncryptedContext, ReadsEverythingAtOnceAndChecksTheIdentityOnlyOnceAllIsIn) {
    const auto identity = an_identity();
    std::array<std::size_t, 5> order{identity_read, pending_read, lock_read, change_read,
                                     passphrase_fetch};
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
            ASSERT_EQ(machine.requests.size(), 5U) << "the check waits for every answer";
            answers[request](machine);
        }
        ASSERT_EQ(machine.requests.size(), 6U);
        const auto& check = std::get<IdentityRequest::ValidateIdentity>(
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

TEST(InitializingEncryptedContext, TheIdentityCheckDecidesBetweenUnlockedLockedAndFailed) {
    const auto identity = an_identity();
    const auto legacy_deleted =
        at(6, SecretResponse{SecretResponse::Deleted{{names.passphrase_key}}});
    // The same reply as an event, once the request was answered for another key.
    const Step legacy_deleted_late = [](Machine& machine) {
        machine.send({InitializingEncryptedContextEvent::SecretDeleted{
            {effects::secret::SecretDeleteResponse::Deleted{{names.passphrase_key}}}}});
    };
    struct Case {
        const char* name;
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
        const auto& check = std::get<IdentityRequest::ValidateIdentity>(
            machine.requests.at<IdentityRequest>(5).value);
        EXPECT_EQ(check.passphrase, PassphrasePayload(c.stored.value_or("")));
        machine.answer(5, c.answer);
        for (const auto& step : c.after) {
            ASSERT_FALSE(machine.completed()) << "the check waits for the deletion of its item";
            step(machine);
        }
        const auto issued = machine.requests.described();
        EXPECT_EQ(std::vector<std::string>(issued.begin() + 6, issued.end()), c.extra_requests);
        ASSERT_TRUE(machine.completed());
        if (c.failed) {
            ASSERT_NE(failure(machine), nullptr);
            EXPECT_EQ(*failure(machine), *c.failed);
            continue;
        }
        const auto* context = readied(machine);
        ASSERT_TRUE(context && *context);
        EXPECT_EQ((*context)->identity(), identity);
        ASSERT_EQ((*context)->passphrase().has_value(), c.unlocked_with.has_value());
        if (c.unlocked_with) {
            EXPECT_EQ((*context)->passphrase()->expose_secret(), *c.unlocked_with);
        }
    }
}

TEST(InitializingEncryptedContext, FailsWithTheFirstFailureTheRulesMeet) {
    const auto identity = an_identity();
    const auto replacement = an_identity();
    const std::vector<std::uint8_t> short_identity(199, 1);
    const auto short_error = EncryptedPayload::from_bytes(short_identity).error().to_string();
    const auto garbage = found(std::vector<std::uint8_t>{'x', '='});
    const effects::storage::response::StorageReadResponse garbage_read{
        effects::storage::response::StorageReadResponse::Found{StoragePayload{{'x', '='}}}};
    const auto garbage_text = std::get<LockIntentReconciliation::Unreadable>(
                                  LockIntentReconciliation::from(garbage_read).value)
                                  .message;
    const auto change_garbage_text =
        std::get<effects::storage::files::PassphraseChangeIntentReconciliation::Unreadable>(
            effects::storage::files::PassphraseChangeIntentReconciliation::from(garbage_read).value)
            .message;
    const auto reuse = found_lock({LockIntent::Reuse{}});
    const auto read_error = StorageResponse{StorageResponse::Error{"disk gone"}};
    struct Case {
        const char* name;
        std::vector<Step> answers;  // the last one decides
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
            ASSERT_FALSE(machine.completed());
            answer(machine);
        }
        ASSERT_TRUE(machine.completed());
        ASSERT_NE(failure(machine), nullptr);
        EXPECT_EQ(*failure(machine), c.message);
        EXPECT_EQ(machine.requests.size(), 5U) << "nothing more was asked";
    }
}

TEST(InitializingEncryptedContext, LeftoversAreDeletedAndTheDecisionGoesOnWithoutThem) {
    const auto identity = an_identity();
    const auto leftover = an_identity();
    const StorageResponse deleted{StorageResponse::Deleted{}};
    const StorageResponse delete_failed{StorageResponse::Error{"busy"}};
    const SecretResponse secret_deleted{SecretResponse::Deleted{{names.passphrase_key}}};
    const SecretResponse secret_delete_failed{SecretResponse::DeleteError{"busy"}};
    struct Case {
        const char* name;
        StorageResponse identity_file;
        StorageResponse pending_file;
        SecretResponse passphrase;
        std::vector<Step> after;
        std::vector<std::string> extra_requests;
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
        {"orphan passphrase",
         not_found,
         not_found,
         stored("secret"),
         {at(5, secret_deleted)},
         {"delete secret " + names.passphrase_key},
         false},
        {"orphan passphrase that cannot be deleted",
         not_found,
         not_found,
         stored("secret"),
         {at(5, secret_delete_failed)},
         {"delete secret " + names.passphrase_key},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto machine = started();
        machine.answer(identity_read, c.identity_file);
        machine.answer(pending_read, c.pending_file);
        machine.answer(lock_read, not_found);
        machine.answer(change_read, not_found);
        machine.answer(passphrase_fetch, c.passphrase);
        for (const auto& step : c.after) {
            ASSERT_FALSE(machine.completed());
            step(machine);
        }
        const auto issued = machine.requests.described();
        EXPECT_EQ(std::vector<std::string>(issued.begin() + 5, issued.end()), c.extra_requests);
        ASSERT_TRUE(machine.completed());
        const auto* context = readied(machine);
        ASSERT_NE(context, nullptr);
        EXPECT_EQ(context->has_value(), c.ready_with_context);
        if (c.ready_with_context) {
            EXPECT_EQ((*context)->identity(), identity);
            EXPECT_FALSE((*context)->is_unlocked());
        }
    }
}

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
    ASSERT_NE(machine.state().lock_recovery(), nullptr);

    machine.answer(5, SecretResponse{SecretResponse::DeleteError{"locked keychain"}});
    ASSERT_FALSE(machine.completed());
    EXPECT_TRUE(std::holds_alternative<lock_recovery::LockRecovery::Failed>(
        machine.state().lock_recovery()->stage()));
    machine.send({InitializingEncryptedContextEvent::LockRecovery{
        {lock_recovery::LockRecoveryEvent::Retry{}}}});
    machine.answer(6, SecretResponse{SecretResponse::Deleted{{names.passphrase_key}}});
    machine.answer(7, StorageResponse{StorageResponse::Renamed{}});
    machine.answer(8, StorageResponse{StorageResponse::Deleted{}});
    const auto issued = machine.requests.described();
    EXPECT_EQ(
        std::vector<std::string>(issued.begin() + 5, issued.end()),
        (std::vector<std::string>{
            "delete secret " + names.passphrase_key, "delete secret " + names.passphrase_key,
            "rename " + names.pending + " -> " + names.identity, "delete " + names.lock_intent}));
    ASSERT_TRUE(machine.completed());
    const auto* context = readied(machine);
    ASSERT_TRUE(context && *context);
    EXPECT_EQ((*context)->identity(), replacement);
    EXPECT_FALSE((*context)->is_unlocked());
}

TEST(InitializingEncryptedContext, AnInterruptedPassphraseChangeIsReplayedAndEndsUnlocked) {
    const auto identity = an_identity();
    const auto replacement = an_identity();
    auto machine = started();
    machine.answer(change_read, found_change(replacement));
    machine.answer(lock_read, not_found);
    machine.answer(identity_read, found(identity));
    machine.answer(pending_read, found(replacement));
    machine.answer(passphrase_fetch, stored("new secret"));
    ASSERT_NE(machine.state().passphrase_change_recovery(), nullptr);
    machine.answer(5, does_not_open);
    machine.answer(6, opens);
    machine.answer(7, StorageResponse{StorageResponse::Renamed{}});
    machine.answer(8, StorageResponse{StorageResponse::Deleted{}});
    const auto issued = machine.requests.described();
    EXPECT_EQ(std::vector<std::string>(issued.begin() + 5, issued.end()),
              (std::vector<std::string>{"validate identity", "validate identity",
                                        "rename " + names.pending + " -> " + names.identity,
                                        "delete " + names.passphrase_change_intent}));
    ASSERT_TRUE(machine.completed());
    const auto* context = readied(machine);
    ASSERT_TRUE(context && *context);
    EXPECT_EQ((*context)->identity(), replacement);
    EXPECT_EQ((*context)->passphrase()->expose_secret(), "new secret");
}

TEST(InitializingEncryptedContext, StrayAnswersAreLoggedAndChangeNothing) {
    using E = InitializingEncryptedContextEvent;
    log::testing::RecordCapture capture("model=info");
    auto machine = started();
    machine.answer(identity_read, found(an_identity()));
    machine.answer(pending_read, not_found);
    machine.answer(lock_read, not_found);
    machine.answer(change_read, not_found);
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
    EXPECT_THAT(capture.records(log::Level::error),
                ElementsAre(::testing::Field(&log::testing::CapturedRecord::message,
                                             "unexpected secret response: fetched: secret: other, "
                                             "ignoring")));
    std::vector<std::string> warnings;
    for (const auto& record : capture.records(log::Level::warn)) {
        warnings.push_back(record.message);
    }
    EXPECT_THAT(warnings,
                ElementsAre("lock recovery event received outside recovery",
                            "passphrase change recovery event received outside recovery",
                            "identity validation response arrived outside validation",
                            ::testing::StartsWith("secret deletion answer without a deletion")));
}

TEST(InitializingEncryptedContext, AStrayWorkerAnswerDoesNotStartADecidedCheckOver) {
    auto machine = started();
    machine.answer(identity_read, found(an_identity()));
    machine.answer(pending_read, not_found);
    machine.answer(lock_read, not_found);
    machine.answer(change_read, not_found);
    machine.answer(passphrase_fetch, stored(""));
    machine.answer(5, opens);
    ASSERT_EQ(machine.requests.size(), 7U) << "the stored empty passphrase is being deleted";
    machine.send({InitializingEncryptedContextEvent::IdentityValidated{
        {ValidateIdentityResponse::Valid{}}}});
    EXPECT_EQ(machine.requests.size(), 7U);
    EXPECT_FALSE(machine.completed());
    machine.answer(6, SecretResponse{SecretResponse::Deleted{{names.passphrase_key}}});
    ASSERT_TRUE(machine.completed());
    const auto* context = readied(machine);
    ASSERT_TRUE(context && *context);
    EXPECT_EQ((*context)->passphrase()->expose_secret(), "");
}

}  // namespace
}  // namespace orvella::model::initializing::encrypted
