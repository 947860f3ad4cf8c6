// The journals of the two credential changes (locking, changing the passphrase). Each is
// written before the identity or the stored passphrase is touched and deleted last, so a start-up
// that finds one can finish the change. A read of a journal is classified, never failed.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/effects/storage/response.hpp"
#include "app/core/encryption/hash.hpp"
#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::effects::storage::files {

using payload::StoragePayload;
using stored::FileError;

// "operation" inside the journal's intent table.
struct LockIntent {
    // The current identity file stays.
    struct Reuse {
        friend bool operator==(const Reuse&, const Reuse&) = default;
    };
    // "identity.pending" replaces it; the digest is that of the replacement's exact bytes.
    struct Replace {
        encryption::hash::HashValue expected_encrypted_payload_digest;
        friend bool operator==(const Replace&, const Replace&) = default;
    };
    Variant<Reuse, Replace> value;
    friend bool operator==(const LockIntent&, const LockIntent&) = default;
};

// "lock-intent.toml".
struct LockIntentFile {
    static constexpr std::uint32_t current_version = 1;

    std::uint32_t version = current_version;
    LockIntent intent;

    // The one shared journal of a lock that keeps the identity.
    static const LockIntentFile& reuse();
    Result<StoragePayload, FileError> to_payload() const;
    friend bool operator==(const LockIntentFile&, const LockIntentFile&) = default;
};

// "passphrase-change-intent.toml".
struct PassphraseChangeIntentFile {
    static constexpr std::uint32_t current_version = 1;

    std::uint32_t version = current_version;
    encryption::hash::HashValue expected_encrypted_payload_digest;

    Result<StoragePayload, FileError> to_payload() const;
    friend bool operator==(const PassphraseChangeIntentFile&,
                           const PassphraseChangeIntentFile&) = default;
};

// What one read of a journal means to the replayer: nothing to do, the journal, or why it cannot
// be used (a read error's message unchanged, or "decode: " and the reason).
template <class Journal>
struct IntentReconciliation {
    struct Missing {
        friend bool operator==(const Missing&, const Missing&) = default;
    };
    struct Present {
        Journal journal;
        friend bool operator==(const Present&, const Present&) = default;
    };
    struct Unreadable {
        std::string message;
        friend bool operator==(const Unreadable&, const Unreadable&) = default;
    };
    Variant<Missing, Present, Unreadable> value;
    friend bool operator==(const IntentReconciliation&, const IntentReconciliation&) = default;

    static IntentReconciliation from(response::StorageReadResponse read);
};

using LockIntentReconciliation = IntentReconciliation<LockIntentFile>;
using PassphraseChangeIntentReconciliation = IntentReconciliation<PassphraseChangeIntentFile>;

template <>
LockIntentReconciliation LockIntentReconciliation::from(response::StorageReadResponse read);
template <>
PassphraseChangeIntentReconciliation PassphraseChangeIntentReconciliation::from(
    response::StorageReadResponse read);

}  // namespace orvella::effects::storage::files
