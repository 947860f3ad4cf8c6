/*
 * Turns an event of the encrypted sub-state into one line of log text: a fixed phrase tells which
 * request was answered, and the to_string of the payload's own type supplies the rest.
 */
#include "app/core/model/initializing/encrypted/initializing_encrypted_context_event.hpp"

#include <type_traits>

namespace orvella::model::initializing::encrypted {

std::string to_string(const InitializingEncryptedContextEvent& event) {
    using E = InitializingEncryptedContextEvent;
    // One generic lambda serves every alternative. Its `if constexpr` chain is settled at compile
    // time for each payload type, so an arm may use `response` or `event` although no payload has
    // both.
    return orvella::visit(
        [](const auto& payload) -> std::string {
            using P = std::remove_cvref_t<decltype(payload)>;
            using effects::secret::to_string;
            using effects::storage::response::to_string;
            if constexpr (std::is_same_v<P, E::IdentityFileRead>) {
                return "identity file read: " + to_string(payload.response);
            } else if constexpr (std::is_same_v<P, E::PendingIdentityFileRead>) {
                return "pending identity file read: " + to_string(payload.response);
            } else if constexpr (std::is_same_v<P, E::LockIntentFileRead>) {
                return "lock intent file read: " + to_string(payload.response);
            } else if constexpr (std::is_same_v<P, E::PassphraseChangeIntentFileRead>) {
                return "passphrase change intent file read: " + to_string(payload.response);
            } else if constexpr (std::is_same_v<P, E::OrphanPendingDeleted>) {
                return "orphan pending identity deleted: " + to_string(payload.response);
            } else if constexpr (std::is_same_v<P, E::SecretFetchResponse>) {
                return "secret fetch response: " + to_string(payload.response);
            } else if constexpr (std::is_same_v<P, E::SecretDeleted>) {
                return "secret deleted: " + to_string(payload.response);
            } else if constexpr (std::is_same_v<P, E::IdentityValidated>) {
                // The phrase is the same whatever the answer holds, so in a log it means that the
                // check has answered, not that the identity opened.
                return "identity validated";
            } else if constexpr (std::is_same_v<P, E::LockRecovery>) {
                return "lock recovery: " + lock_recovery::to_string(payload.event);
            } else {
                // Only PassphraseChangeRecovery is left here. A new alternative without its own
                // arm would land here too, and would fail to compile unless its `event` suited
                // this call.
                return "passphrase change recovery: " +
                       passphrase_change_recovery::to_string(payload.event);
            }
        },
        event.value);
}

}  // namespace orvella::model::initializing::encrypted
