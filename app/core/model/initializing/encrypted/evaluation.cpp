// The decision of the encrypted sub-state after every answer: the order in which journals,
// failures, leftovers and the identity check are considered, and the hand-over to a replay.
#include <string>
#include <utility>

#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/encryption/hash.hpp"
#include "app/core/model/initializing/encrypted/initializing_encrypted_context.hpp"
#include "app/core/model/initializing/encrypted/log_target.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initializing::encrypted {

namespace {

using effects::storage::files::LockIntentReconciliation;
using effects::storage::files::PassphraseChangeIntentReconciliation;
using effects::storage::response::StorageDeleteResponse;
using initialized::encrypted::EncryptedContext;
using S = InitializingEncryptedContext;
using Event = InitializingEncryptedContextEvent;
using Outcome = S::Outcome;
using Bytes = S::Bytes;

// What both replays start from; `pending` stays empty when there was no identity.pending.
struct Identities {
    encryption::encrypted_payload::EncryptedPayload canonical;
    std::optional<encryption::encrypted_payload::EncryptedPayload> pending;
};

// The identity file as an encrypted payload and identity.pending, when there is one, as its
// file; else the display text of the first that does not parse.
Result<Identities, std::string> parse_identities(Bytes identity, std::optional<Bytes> pending) {
    auto canonical =
        encryption::encrypted_payload::EncryptedPayload::from_bytes(std::move(identity));
    if (!canonical) {
        return Unexpected{canonical.error().to_string()};
    }
    Identities parsed{std::move(canonical).value(), std::nullopt};
    // identity.pending is parsed as a PendingIdentityFile, not directly as a payload, and only the
    // payload inside is kept.
    if (pending) {
        auto file =
            effects::storage::files::PendingIdentityFile::from_payload({std::move(*pending)});
        if (!file) {
            return Unexpected{effects::storage::stored::to_string(file.error())};
        }
        parsed.pending = std::move(file).value().payload;
    }
    return parsed;
}

}  // namespace

// Runs after each recorded answer, in whatever order they arrive, so the steps must cope with
// slots that have no value yet. The state comes back in a Continuing and is dropped on a
// Completing. The first step that matches returns, so moving a step changes which message or
// recovery wins.
Outcome S::evaluate(S state) {
    // 1. A running replay decides alone.
    if (state.lock_recovery_ || state.passphrase_change_recovery_) {
        // A lock replay starts without waiting for the passphrase, so that answer can still arrive
        // while the replay runs. It must not start an identity check beside it. The replay's own
        // events go through drive.
        return waiting(std::move(state));
    }
    // 2. The passphrase-change journal comes before anything else.
    if (const auto* error = state.passphrase_change_intent_.failure()) {
        return failed(*error);
    }
    // Null means the read has not been answered. Until it is, even a failure recorded in another
    // slot is held back, since a journal that is present takes a path of its own.
    const auto* change = state.passphrase_change_intent_.ready_value();
    if (change == nullptr) {
        return waiting(std::move(state));
    }
    if (const auto* unreadable =
            orvella::get_if<PassphraseChangeIntentReconciliation::Unreadable>(&change->value)) {
        return failed("Durable passphrase change intent could not be read: " + unreadable->message);
    }
    if (const auto* present =
            orvella::get_if<PassphraseChangeIntentReconciliation::Present>(&change->value)) {
        // `present` points into `state`, which the call moves, so the journal is copied first. The
        // copy outlives the call, which takes it by reference.
        const auto journal = present->journal;
        return apply_passphrase_change_journal(std::move(state), journal);
    }
    // 3. A check in progress or decided.
    if (state.identity_validation_) {
        // Going on to the steps below would start the same check a second time.
        return act_on_identity_validation(std::move(state));
    }
    // 4. Failures and the lock journal.
    if (const auto* lock = state.lock_intent_.ready_value()) {
        if (const auto* unreadable =
                orvella::get_if<LockIntentReconciliation::Unreadable>(&lock->value)) {
            return failed("Durable lock intent could not be read: " + unreadable->message);
        }
        if (const auto* present =
                orvella::get_if<LockIntentReconciliation::Present>(&lock->value)) {
            // Two kinds of absence matter here. A null pointer is a slot without a value; a
            // pointer to an empty optional is a file that was looked for and not found. Only the
            // second fails the recovery at this point.
            const auto* identity = state.identity_.ready_value();
            if (identity != nullptr && !*identity) {
                return failed("Durable lock recovery found no canonical identity.");
            }
            const auto* pending = state.pending_identity_.ready_value();
            // Both reads must have given a value, but identity.pending may be absent:
            // `replacement` is then empty and the replay starts without it. Otherwise control
            // falls through to the failures and then to a wait.
            if (identity != nullptr && pending != nullptr) {
                auto canonical = **identity;
                auto replacement = *pending;
                const auto journal = present->journal;
                return begin_lock_recovery(std::move(state), std::move(canonical),
                                           std::move(replacement), journal);
            }
        }
    }
    // Several slots can have failed while the passphrase-change journal was awaited. The order of
    // the list picks the message: if the identity read and the passphrase fetch both failed, the
    // identity's is shown.
    for (const std::string* error : {state.identity_.failure(), state.pending_identity_.failure(),
                                     state.lock_intent_.failure(), state.passphrase_.failure()}) {
        if (error != nullptr) {
            ORVELLA_LOG_ERROR(log_target, "encrypted context initialization failed: " + *error);
            return failed(*error);
        }
    }
    return cleanup_and_decide(std::move(state));
}

// Reached with no replay, check, recorded failure or passphrase-change journal to handle. A
// leftover identity.pending is dealt with before the identity is looked at.
Outcome S::cleanup_and_decide(S state) {
    const auto* pending = state.pending_identity_.ready_value();
    const auto* lock = state.lock_intent_.ready_value();
    if (pending == nullptr || lock == nullptr) {
        return waiting(std::move(state));
    }
    const bool lock_missing =
        orvella::holds_alternative<LockIntentReconciliation::Missing>(lock->value);
    if (*pending && lock_missing) {
        ORVELLA_LOG_WARN(log_target, "orphan pending identity found without lock intent, deleting");
        // Emptying the slot makes later evaluations stop at the null check above until
        // OrphanPendingDeleted fills it. Left as it was, the next answer would send a second
        // delete.
        state.pending_identity_ = InitializationValue<std::optional<Bytes>>::cleared();
        auto command = effects::storage::command::delete_file<Event>(
            state.scope_.pending_identity_file_path(), [](StorageDeleteResponse r) {
                return Event{Event::OrphanPendingDeleted{std::move(r)}};
            });
        return Continuing{std::move(state), std::move(command)};
    }
    const auto* identity = state.identity_.ready_value();
    auto* passphrase = state.passphrase_.ready_value();
    // `pending` is ready here, so a lock journal that is present gets this far only while the
    // identity has no value; once it has one, evaluate starts the replay instead.
    if (identity == nullptr || passphrase == nullptr || !lock_missing) {
        return waiting(std::move(state));
    }
    if (!*identity && !*passphrase) {
        ORVELLA_LOG_INFO(
            log_target,
            "no encrypted context fetched, completing initializing with missing status");
        return ready(std::nullopt);
    }
    if (!*identity) {
        // The keychain may hold the only copy of the passphrase, and an identity file restored
        // later needs it: a missing file is no reason to delete it.
        ORVELLA_LOG_WARN(log_target,
                         "passphrase found without identity file; keeping it, completing "
                         "initializing with missing status");
        return ready(std::nullopt);
    }
    auto bytes = **identity;
    // The last argument tells a stored passphrase from a trial. If the stored one is wrong, that
    // is a mismatch; if the empty one tried for want of any is wrong, the context is merely
    // locked.
    if (*passphrase) {
        auto stored = **passphrase;
        return begin_identity_validation(std::move(state), std::move(bytes), std::move(stored),
                                         false);
    }
    return begin_identity_validation(std::move(state), std::move(bytes), Passphrase::empty(), true);
}

// Decides for a start-up with a passphrase-change journal. The lock journal is settled first,
// because the two together are an error whatever the other files hold. The replay then needs the
// identity, the answer about identity.pending and the saved passphrase.
Outcome S::apply_passphrase_change_journal(
    S state, const effects::storage::files::PassphraseChangeIntentFile& journal) {
    if (const auto* error = state.lock_intent_.failure()) {
        return failed(*error);
    }
    const auto* lock = state.lock_intent_.ready_value();
    if (lock == nullptr) {
        return waiting(std::move(state));
    }
    if (const auto* unreadable =
            orvella::get_if<LockIntentReconciliation::Unreadable>(&lock->value)) {
        return failed(unreadable->message);
    }
    if (orvella::holds_alternative<LockIntentReconciliation::Present>(lock->value)) {
        return failed("Conflicting lock and passphrase change journals were found.");
    }
    if (const auto* error = state.identity_.failure()) {
        return failed(*error);
    }
    const auto* identity = state.identity_.ready_value();
    const auto* pending = state.pending_identity_.ready_value();
    const auto* passphrase = state.passphrase_.ready_value();
    // A failed slot has no ready value, so it lands here and ends the start-up, while one that is
    // only unanswered leads to a wait.
    if (identity == nullptr || pending == nullptr || passphrase == nullptr) {
        if (const auto* error = state.pending_identity_.failure()) {
            return failed(*error);
        }
        if (const auto* error = state.passphrase_.failure()) {
            return failed(*error);
        }
        return waiting(std::move(state));
    }
    if (!*identity) {
        return failed("Passphrase change recovery found no canonical identity.");
    }
    if (!*passphrase) {
        return failed("Passphrase change recovery found no saved passphrase.");
    }
    // Copied for the same reason as the journal: the pointers look into `state`, which the call
    // moves.
    auto canonical = **identity;
    auto replacement = *pending;
    auto saved = **passphrase;
    return begin_passphrase_change_recovery(std::move(state), std::move(canonical),
                                            std::move(replacement), std::move(saved), journal);
}

// Starts the lock replay and keeps it in `lock_recovery_`. From then on evaluate only waits, and
// LockRecovery events reach the replay through drive. If a file does not parse, no replay starts
// and the start-up fails.
Outcome S::begin_lock_recovery(S state, Bytes identity, std::optional<Bytes> pending,
                               const effects::storage::files::LockIntentFile& journal) {
    auto parsed = parse_identities(std::move(identity), std::move(pending));
    if (!parsed) {
        return failed(std::move(parsed).error());
    }
    auto started = lock_recovery::LockRecovery::start(state.scope_, std::move(parsed->canonical),
                                                      std::move(parsed->pending), journal.intent)
                       .map_event([](lock_recovery::LockRecoveryEvent inner) {
                           return lift(std::move(inner));
                       });
    state.lock_recovery_.emplace(std::move(started.state));
    return Continuing{std::move(state), std::move(started.command)};
}

Outcome S::begin_passphrase_change_recovery(
    S state, Bytes identity, std::optional<Bytes> pending, Passphrase passphrase,
    const effects::storage::files::PassphraseChangeIntentFile& journal) {
    auto parsed = parse_identities(std::move(identity), std::move(pending));
    if (!parsed) {
        return failed(std::move(parsed).error());
    }
    // Whether identity.pending is the replacement the journal recorded.
    const bool matches_journal =
        parsed->pending && encryption::hash::HashValue::from_bytes(parsed->pending->bytes())
                               .constant_time_eq(journal.expected_encrypted_payload_digest);
    auto started =
        passphrase_change_recovery::PassphraseChangeRecovery::start(
            state.scope_, std::move(parsed->canonical), std::move(parsed->pending),
            std::move(passphrase), matches_journal)
            .map_event([](passphrase_change_recovery::PassphraseChangeRecoveryEvent inner) {
                return lift(std::move(inner));
            });
    state.passphrase_change_recovery_.emplace(std::move(started.state));
    return Continuing{std::move(state), std::move(started.command)};
}

}  // namespace orvella::model::initializing::encrypted
