// The events of the encrypted sub-state of start-up: the answers to its reads, fetches, deletions
// and identity check, and the events of the two journal replays it may run.
#pragma once

#include <string>

#include "app/core/effects/identity/response.hpp"
#include "app/core/effects/secret/response.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/model/initializing/lock_recovery/lock_recovery_event.hpp"
#include "app/core/model/initializing/passphrase_change_recovery/passphrase_change_recovery_event.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initializing::encrypted {

// The wrapper, not the response inside it, says which request was answered. Four file reads share
// StorageReadResponse, so a bare "not found" could not tell a missing identity from a missing
// journal.
struct InitializingEncryptedContextEvent {
    using StorageReadResponse = effects::storage::response::StorageReadResponse;

    struct IdentityFileRead {
        StorageReadResponse response;
        friend bool operator==(const IdentityFileRead&, const IdentityFileRead&) = default;
    };
    struct PendingIdentityFileRead {
        StorageReadResponse response;
        friend bool operator==(const PendingIdentityFileRead&,
                               const PendingIdentityFileRead&) = default;
    };
    struct LockIntentFileRead {
        StorageReadResponse response;
        friend bool operator==(const LockIntentFileRead&, const LockIntentFileRead&) = default;
    };
    struct PassphraseChangeIntentFileRead {
        StorageReadResponse response;
        friend bool operator==(const PassphraseChangeIntentFileRead&,
                               const PassphraseChangeIntentFileRead&) = default;
    };
    // The one storage deletion among these events, hence a delete response where the file events
    // above carry a read response.
    struct OrphanPendingDeleted {
        effects::storage::response::StorageDeleteResponse response;
        friend bool operator==(const OrphanPendingDeleted&, const OrphanPendingDeleted&) = default;
    };
    // Inside this struct the bare name SecretFetchResponse means the struct itself, so the
    // payload's type has to be written with its namespace.
    struct SecretFetchResponse {
        effects::secret::SecretFetchResponse response;
        friend bool operator==(const SecretFetchResponse&, const SecretFetchResponse&) = default;
    };
    // Arrives for a failed deletion as well: the response may hold a DeleteError, so the receiver
    // has to look inside before it takes the secret as gone.
    struct SecretDeleted {
        effects::secret::SecretDeleteResponse response;
        friend bool operator==(const SecretDeleted&, const SecretDeleted&) = default;
    };
    struct IdentityValidated {
        effects::identity::ValidateIdentityResponse response;
        friend bool operator==(const IdentityValidated&, const IdentityValidated&) = default;
    };
    // Carries an event of the nested replay unchanged, so the replay keeps its own event type and
    // the sub-state only wraps and unwraps it.
    struct LockRecovery {
        lock_recovery::LockRecoveryEvent event;
        friend bool operator==(const LockRecovery&, const LockRecovery&) = default;
    };
    struct PassphraseChangeRecovery {
        passphrase_change_recovery::PassphraseChangeRecoveryEvent event;
        friend bool operator==(const PassphraseChangeRecovery&,
                               const PassphraseChangeRecovery&) = default;
    };
    // A new alternative also needs a wire name in the list after the namespace and a branch in
    // to_string.
    Variant<IdentityFileRead, PendingIdentityFileRead, LockIntentFileRead,
            PassphraseChangeIntentFileRead, OrphanPendingDeleted, SecretFetchResponse,
            SecretDeleted, IdentityValidated, LockRecovery, PassphraseChangeRecovery>
        value;
    // Compares `value` alone and so relies on the equality of the payloads, which is why each
    // struct above defaults its own.
    friend bool operator==(const InitializingEncryptedContextEvent&,
                           const InitializingEncryptedContextEvent&) = default;
};

// The log text: the event's phrase and its answer's text ("identity file read: not found"); the
// identity check's answer and secret values are never printed.
std::string to_string(const InitializingEncryptedContextEvent& event);

}  // namespace orvella::model::initializing::encrypted

// The names stand in the order of the variant's alternatives: identityFileRead goes with the
// first, IdentityFileRead, and passphraseChangeRecovery with the tenth. The count in front has to
// change together with the list.
ORVELLA_WIRE_VARIANT(orvella::model::initializing::encrypted::InitializingEncryptedContextEvent,
                     "InitializingEncryptedContextEvent", 10, identityFileRead,
                     pendingIdentityFileRead, lockIntentFileRead, passphraseChangeIntentFileRead,
                     orphanPendingDeleted, secretFetchResponse, secretDeleted, identityValidated,
                     lockRecovery, passphraseChangeRecovery);
// Declares the codec only; wire.cpp in this folder holds the single definition, so including this
// header does not instantiate it again.
ORVELLA_WIRE_DECLARE(orvella::model::initializing::encrypted::InitializingEncryptedContextEvent);
