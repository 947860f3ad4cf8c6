#include "app/core/model/initializing/encrypted/initializing_encrypted_context.hpp"

#include <string>
#include <utility>

#include "app/core/effects/secret/command.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/encryption/hash.hpp"
#include "app/core/model/initializing/credential_fetch_failure.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initializing::encrypted {

namespace {

constexpr auto target = "model::initializing::encrypted";

using effects::secret::DeviceSecretKey;
using effects::secret::SecretDeleteResponse;
using effects::secret::SecretFetchResponse;
using effects::storage::files::LockIntentReconciliation;
using effects::storage::files::PassphraseChangeIntentReconciliation;
using effects::storage::response::StorageDeleteResponse;
using effects::storage::response::StorageReadResponse;
using initialized::encrypted::EncryptedContext;
using S = InitializingEncryptedContext;
using Event = InitializingEncryptedContextEvent;
using Outcome = S::Outcome;
using Bytes = S::Bytes;

Outcome failed(std::string message) {
    return Outcome::Completing::rendering(EncryptedContextResult::failed(std::move(message)));
}

Outcome ready(std::optional<EncryptedContext> context) {
    return Outcome::Completing::rendering(EncryptedContextResult::ready(std::move(context)));
}

Outcome waiting(S state) {
    return S::Continuing::rendering(std::move(state));
}

std::string size_text(const Bytes& bytes) {
    return std::to_string(bytes.size()) + " bytes";
}

// The slot of a file that may be absent; the bytes are kept as they were read.
InitializationValue<std::optional<Bytes>> file_slot(StorageReadResponse response) {
    using Slot = InitializationValue<std::optional<Bytes>>;
    if (auto* found = std::get_if<StorageReadResponse::Found>(&response.value)) {
        return Slot::ready(std::move(found->payload.bytes));
    }
    if (auto* error = std::get_if<StorageReadResponse::ReadError>(&response.value)) {
        return Slot::failed(std::move(error->message));
    }
    return Slot::ready(std::nullopt);
}

Event lift(lock_recovery::LockRecoveryEvent event) {
    return Event{Event::LockRecovery{std::move(event)}};
}

Event lift(passphrase_change_recovery::PassphraseChangeRecoveryEvent event) {
    return Event{Event::PassphraseChangeRecovery{std::move(event)}};
}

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

S::Continuing S::start(effects::storage::files::layout::LocalClientScope scope) {
    ORVELLA_LOG_INFO(target, "starting encrypted context initialization");
    using effects::storage::command::read;
    auto command = runtime::Command<Event>::all(
        read<Event>(scope.identity_file_path(),
                    [](StorageReadResponse r) { return Event{Event::IdentityFileRead{r}}; }),
        read<Event>(scope.pending_identity_file_path(),
                    [](StorageReadResponse r) { return Event{Event::PendingIdentityFileRead{r}}; }),
        read<Event>(scope.lock_intent_file_path(),
                    [](StorageReadResponse r) { return Event{Event::LockIntentFileRead{r}}; }),
        read<Event>(
            scope.passphrase_change_intent_file_path(),
            [](StorageReadResponse r) { return Event{Event::PassphraseChangeIntentFileRead{r}}; }),
        effects::secret::command::fetch<Event>(
            DeviceSecretKey::encryption_passphrase(scope),
            [](SecretFetchResponse r) { return Event{Event::SecretFetchResponse{std::move(r)}}; }),
        effects::render<Event>());
    return Continuing{S(std::move(scope)), std::move(command)};
}

Outcome S::update(S state, Event event) {
    if (auto* read = std::get_if<Event::IdentityFileRead>(&event.value)) {
        state.identity_ = file_slot(std::move(read->response));
        if (const auto* bytes = state.identity_.ready_value(); bytes && *bytes) {
            ORVELLA_LOG_INFO(target, "identity file found (" + size_text(**bytes) + ")");
        } else if (bytes) {
            ORVELLA_LOG_INFO(target, "no identity file found");
        } else {
            ORVELLA_LOG_ERROR(target, "identity file read error: " + *state.identity_.failure());
        }
    } else if (auto* pending = std::get_if<Event::PendingIdentityFileRead>(&event.value)) {
        state.pending_identity_ = file_slot(std::move(pending->response));
        if (const auto* bytes = state.pending_identity_.ready_value(); bytes && *bytes) {
            ORVELLA_LOG_INFO(target, "pending identity file found (" + size_text(**bytes) + ")");
        } else if (const auto* error = state.pending_identity_.failure()) {
            ORVELLA_LOG_ERROR(target, "pending identity file read error", {{"error", *error}});
        }
    } else if (auto* lock = std::get_if<Event::LockIntentFileRead>(&event.value)) {
        state.lock_intent_ = InitializationValue<LockIntentReconciliation>::ready(
            LockIntentReconciliation::from(std::move(lock->response)));
    } else if (auto* change = std::get_if<Event::PassphraseChangeIntentFileRead>(&event.value)) {
        state.passphrase_change_intent_ =
            InitializationValue<PassphraseChangeIntentReconciliation>::ready(
                PassphraseChangeIntentReconciliation::from(std::move(change->response)));
    } else if (auto* orphan = std::get_if<Event::OrphanPendingDeleted>(&event.value)) {
        // A leftover that cannot be deleted is no reason to stop: it is treated as gone.
        if (const auto* error =
                std::get_if<StorageDeleteResponse::DeleteError>(&orphan->response.value)) {
            ORVELLA_LOG_WARN(target, "orphan pending identity cleanup failed",
                             {{"error", error->message}});
        } else {
            ORVELLA_LOG_INFO(target, "orphan pending identity removed");
        }
        state.pending_identity_ = InitializationValue<std::optional<Bytes>>::ready(std::nullopt);
    } else if (auto* fetched = std::get_if<Event::SecretFetchResponse>(&event.value)) {
        state.on_secret_fetched(std::move(fetched->response));
    } else if (auto* deleted = std::get_if<Event::SecretDeleted>(&event.value)) {
        state.on_secret_deleted(deleted->response);
    } else if (auto* validated = std::get_if<Event::IdentityValidated>(&event.value)) {
        state.on_identity_validated(std::move(validated->response));
    } else if (auto* lock_event = std::get_if<Event::LockRecovery>(&event.value)) {
        // A completed lock replay leaves the identity without its passphrase.
        return drive(std::move(state), &S::lock_recovery_, std::move(lock_event->event),
                     "lock recovery event received outside recovery",
                     [](encryption::encrypted_payload::EncryptedPayload identity) {
                         return EncryptedContext::locked(std::move(identity));
                     });
    } else {
        return drive(std::move(state), &S::passphrase_change_recovery_,
                     std::move(std::get<Event::PassphraseChangeRecovery>(event.value).event),
                     "passphrase change recovery event received outside recovery",
                     [](EncryptedContext context) { return context; });
    }
    return evaluate(std::move(state));
}

void S::on_secret_fetched(SecretFetchResponse response) {
    const auto expected = DeviceSecretKey::encryption_passphrase(scope_);
    using Slot = InitializationValue<std::optional<Passphrase>>;
    if (auto* fetched = std::get_if<SecretFetchResponse::Fetched>(&response.value)) {
        if (fetched->secret.key == expected) {
            ORVELLA_LOG_INFO(target, "encryption passphrase found");
            passphrase_ =
                Slot::ready(Passphrase::from_text(std::move(fetched->secret).into_value()));
            return;
        }
    } else if (const auto* missing = std::get_if<SecretFetchResponse::Missing>(&response.value)) {
        if (missing->key == expected) {
            ORVELLA_LOG_INFO(target, "no encryption passphrase found");
            passphrase_ = Slot::ready(std::nullopt);
            return;
        }
    } else {
        const auto& error = std::get<SecretFetchResponse::FetchError>(response.value);
        if (error.key == expected) {
            ORVELLA_LOG_WARN(target, "encryption passphrase fetch failed: " + error.message);
            passphrase_ = Slot::failed(credential_fetch_failure(error.message));
            return;
        }
    }
    ORVELLA_LOG_ERROR(target, "unexpected secret response: " +
                                  effects::secret::to_string(response) + ", ignoring");
}

void S::on_secret_deleted(const SecretDeleteResponse& response) {
    if (identity_validation_ &&
        std::holds_alternative<IdentityValidationState::DeletingLegacyPassphrase>(
            identity_validation_->value)) {
        on_legacy_passphrase_deleted(response);
        return;
    }
    // Only the deletion of an orphaned passphrase is asked outside the identity check; a reply
    // that arrives while none is out must not discard a fetched passphrase.
    if (!std::holds_alternative<InitializationValue<std::optional<Passphrase>>::Cleared>(
            passphrase_.value)) {
        ORVELLA_LOG_WARN(target, "secret deletion answer without a deletion in progress: " +
                                     effects::secret::to_string(response) + ", ignoring");
        return;
    }
    identity_validation_.reset();
    using Slot = InitializationValue<std::optional<Passphrase>>;
    if (const auto* deleted = std::get_if<SecretDeleteResponse::Deleted>(&response.value)) {
        if (deleted->key != DeviceSecretKey::encryption_passphrase(scope_)) {
            ORVELLA_LOG_ERROR(target, "unexpected delete response: " +
                                          effects::secret::to_string(response) + ", ignoring");
            return;
        }
        ORVELLA_LOG_INFO(target, "orphaned passphrase deleted");
    } else {
        ORVELLA_LOG_ERROR(target,
                          "failed to delete orphaned passphrase: " +
                              std::get<SecretDeleteResponse::DeleteError>(response.value).message);
    }
    passphrase_ = Slot::ready(std::nullopt);
}

template <class Recovery, class RecoveryEvent, class Finish>
Outcome S::drive(S state, std::optional<Recovery> S::*running, RecoveryEvent event,
                 const char* outside, Finish finish) {
    auto& slot = state.*running;
    if (!slot) {
        ORVELLA_LOG_WARN(target, outside);
        return waiting(std::move(state));
    }
    auto recovery = std::move(*slot);
    slot.reset();
    auto outcome =
        Recovery::update(std::move(recovery), std::move(event)).map_event([](RecoveryEvent inner) {
            return lift(std::move(inner));
        });
    if (auto* kept = std::get_if<0>(&outcome.arm)) {
        (state.*running).emplace(std::move(kept->state));
        return Continuing{std::move(state), std::move(kept->command)};
    }
    auto& finished = std::get<1>(outcome.arm);
    return Outcome::Completing{
        EncryptedContextResult::ready(finish(std::move(finished.transition))),
        std::move(finished.command)};
}

Outcome S::evaluate(S state) {
    // 1. A running replay decides alone.
    if (state.lock_recovery_ || state.passphrase_change_recovery_) {
        return waiting(std::move(state));
    }
    // 2. The passphrase-change journal comes before anything else.
    if (const auto* error = state.passphrase_change_intent_.failure()) {
        return failed(*error);
    }
    const auto* change = state.passphrase_change_intent_.ready_value();
    if (change == nullptr) {
        return waiting(std::move(state));
    }
    if (const auto* unreadable =
            std::get_if<PassphraseChangeIntentReconciliation::Unreadable>(&change->value)) {
        return failed("Durable passphrase change intent could not be read: " + unreadable->message);
    }
    if (const auto* present =
            std::get_if<PassphraseChangeIntentReconciliation::Present>(&change->value)) {
        const auto journal = present->journal;
        return apply_passphrase_change_journal(std::move(state), journal);
    }
    // 3. A check in progress or decided.
    if (state.identity_validation_) {
        return act_on_identity_validation(std::move(state));
    }
    // 4. Failures and the lock journal.
    if (const auto* lock = state.lock_intent_.ready_value()) {
        if (const auto* unreadable =
                std::get_if<LockIntentReconciliation::Unreadable>(&lock->value)) {
            return failed("Durable lock intent could not be read: " + unreadable->message);
        }
        if (const auto* present = std::get_if<LockIntentReconciliation::Present>(&lock->value)) {
            const auto* identity = state.identity_.ready_value();
            if (identity != nullptr && !*identity) {
                return failed("Durable lock recovery found no canonical identity.");
            }
            const auto* pending = state.pending_identity_.ready_value();
            if (identity != nullptr && pending != nullptr) {
                auto canonical = **identity;
                auto replacement = *pending;
                const auto journal = present->journal;
                return begin_lock_recovery(std::move(state), std::move(canonical),
                                           std::move(replacement), journal);
            }
        }
    }
    for (const std::string* error : {state.identity_.failure(), state.pending_identity_.failure(),
                                     state.lock_intent_.failure(), state.passphrase_.failure()}) {
        if (error != nullptr) {
            ORVELLA_LOG_ERROR(target, "encrypted context initialization failed: " + *error);
            return failed(*error);
        }
    }
    return cleanup_and_decide(std::move(state));
}

Outcome S::cleanup_and_decide(S state) {
    const auto* pending = state.pending_identity_.ready_value();
    const auto* lock = state.lock_intent_.ready_value();
    if (pending == nullptr || lock == nullptr) {
        return waiting(std::move(state));
    }
    const bool lock_missing =
        std::holds_alternative<LockIntentReconciliation::Missing>(lock->value);
    if (*pending && lock_missing) {
        ORVELLA_LOG_WARN(target, "orphan pending identity found without lock intent, deleting");
        state.pending_identity_ = InitializationValue<std::optional<Bytes>>::cleared();
        auto command = effects::storage::command::delete_file<Event>(
            state.scope_.pending_identity_file_path(), [](StorageDeleteResponse r) {
                return Event{Event::OrphanPendingDeleted{std::move(r)}};
            });
        return Continuing{std::move(state), std::move(command)};
    }
    const auto* identity = state.identity_.ready_value();
    auto* passphrase = state.passphrase_.ready_value();
    if (identity == nullptr || passphrase == nullptr || !lock_missing) {
        return waiting(std::move(state));
    }
    if (!*identity && !*passphrase) {
        ORVELLA_LOG_INFO(
            target, "no encrypted context fetched, completing initializing with missing status");
        return ready(std::nullopt);
    }
    if (!*identity) {
        ORVELLA_LOG_WARN(target, "orphaned passphrase found without identity file, deleting");
        state.passphrase_ = InitializationValue<std::optional<Passphrase>>::cleared();
        auto command = effects::secret::command::delete_secret<Event>(
            DeviceSecretKey::encryption_passphrase(state.scope_),
            [](SecretDeleteResponse r) { return Event{Event::SecretDeleted{std::move(r)}}; });
        return Continuing{std::move(state), std::move(command)};
    }
    auto bytes = **identity;
    if (*passphrase) {
        auto stored = **passphrase;
        return begin_identity_validation(std::move(state), std::move(bytes), std::move(stored),
                                         false);
    }
    return begin_identity_validation(std::move(state), std::move(bytes), Passphrase::empty(), true);
}

Outcome S::apply_passphrase_change_journal(
    S state, const effects::storage::files::PassphraseChangeIntentFile& journal) {
    if (const auto* error = state.lock_intent_.failure()) {
        return failed(*error);
    }
    const auto* lock = state.lock_intent_.ready_value();
    if (lock == nullptr) {
        return waiting(std::move(state));
    }
    if (const auto* unreadable = std::get_if<LockIntentReconciliation::Unreadable>(&lock->value)) {
        return failed(unreadable->message);
    }
    if (std::holds_alternative<LockIntentReconciliation::Present>(lock->value)) {
        return failed("Conflicting lock and passphrase change journals were found.");
    }
    if (const auto* error = state.identity_.failure()) {
        return failed(*error);
    }
    const auto* identity = state.identity_.ready_value();
    const auto* pending = state.pending_identity_.ready_value();
    const auto* passphrase = state.passphrase_.ready_value();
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
    auto canonical = **identity;
    auto replacement = *pending;
    auto saved = **passphrase;
    return begin_passphrase_change_recovery(std::move(state), std::move(canonical),
                                            std::move(replacement), std::move(saved), journal);
}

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
