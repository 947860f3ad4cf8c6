// The events of the lock-intent replay: the user's retry and the answers to its own requests.
// `Retry` crosses the byte interface inside the retry command of the recovery notice.
#pragma once

#include <string>

#include "app/core/effects/secret/response.hpp"
#include "app/core/effects/storage/response.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initializing::lock_recovery {

struct LockRecoveryEvent {
    struct Retry {
        friend bool operator==(const Retry&, const Retry&) = default;
    };
    struct SecretDeleted {
        effects::secret::SecretDeleteResponse response;
        friend bool operator==(const SecretDeleted&, const SecretDeleted&) = default;
    };
    struct PendingPromoted {
        effects::storage::response::StorageRenameResponse response;
        friend bool operator==(const PendingPromoted&, const PendingPromoted&) = default;
    };
    struct IntentCleared {
        effects::storage::response::StorageDeleteResponse response;
        friend bool operator==(const IntentCleared&, const IntentCleared&) = default;
    };
    Variant<Retry, SecretDeleted, PendingPromoted, IntentCleared> value;
    friend bool operator==(const LockRecoveryEvent&, const LockRecoveryEvent&) = default;
};

// "retry lock recovery", or the answer's kind and its text, e.g. "lock intent cleared: deleted".
std::string to_string(const LockRecoveryEvent& event);

}  // namespace orvella::model::initializing::lock_recovery

ORVELLA_WIRE_VARIANT(orvella::model::initializing::lock_recovery::LockRecoveryEvent,
                     "LockRecoveryEvent", 4, retry, secretDeleted, pendingPromoted, intentCleared);
ORVELLA_WIRE_DECLARE(orvella::model::initializing::lock_recovery::LockRecoveryEvent);
