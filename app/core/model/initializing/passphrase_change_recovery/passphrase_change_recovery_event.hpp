// The events of the passphrase-change replay: the user's retry and the answers to its own
// requests. `Retry` crosses the byte interface inside the retry command of the recovery notice.
#pragma once

#include <string>

#include "app/core/effects/identity/response.hpp"
#include "app/core/effects/storage/response.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initializing::passphrase_change_recovery {

struct PassphraseChangeRecoveryEvent {
    struct Retry {
        friend bool operator==(const Retry&, const Retry&) = default;
    };
    struct CanonicalValidated {
        effects::identity::ValidateIdentityResponse response;
        friend bool operator==(const CanonicalValidated&, const CanonicalValidated&) = default;
    };
    struct PendingValidated {
        effects::identity::ValidateIdentityResponse response;
        friend bool operator==(const PendingValidated&, const PendingValidated&) = default;
    };
    struct PendingDeleted {
        effects::storage::response::StorageDeleteResponse response;
        friend bool operator==(const PendingDeleted&, const PendingDeleted&) = default;
    };
    struct PendingPromoted {
        effects::storage::response::StorageRenameResponse response;
        friend bool operator==(const PendingPromoted&, const PendingPromoted&) = default;
    };
    struct JournalCleared {
        effects::storage::response::StorageDeleteResponse response;
        friend bool operator==(const JournalCleared&, const JournalCleared&) = default;
    };
    Variant<Retry, CanonicalValidated, PendingValidated, PendingDeleted, PendingPromoted,
            JournalCleared>
        value;
    friend bool operator==(const PassphraseChangeRecoveryEvent&,
                           const PassphraseChangeRecoveryEvent&) = default;
};

// "retry passphrase change recovery", "canonical identity validated" (the worker's answer is not
// printed), or a file step and its answer's text.
std::string to_string(const PassphraseChangeRecoveryEvent& event);

}  // namespace orvella::model::initializing::passphrase_change_recovery

ORVELLA_WIRE_VARIANT(
    orvella::model::initializing::passphrase_change_recovery::PassphraseChangeRecoveryEvent,
    "PassphraseChangeRecoveryEvent", 6, retry, canonicalValidated, pendingValidated, pendingDeleted,
    pendingPromoted, journalCleared);
ORVELLA_WIRE_DECLARE(
    orvella::model::initializing::passphrase_change_recovery::PassphraseChangeRecoveryEvent);
