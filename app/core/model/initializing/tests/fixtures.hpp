// For the start-up states' tests: one client scope with the paths and keychain keys it names, and
// identities that parse as encrypted payloads.
#pragma once

#include <string>

#include "app/core/api/id.hpp"
#include "app/core/effects/identity/testing/key_payload.hpp"
#include "app/core/effects/secret/response.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/encryption/hash.hpp"

namespace orvella::model::initializing::testing {

// The ids are fixed, so each call yields the same paths and keys. The tests depend on that: names
// and the machine under test are built from separate calls.
inline effects::storage::files::layout::LocalClientScope client_scope() {
    return {effects::environment::RuntimeKind::Development, api::client::details::ShellType::Linux,
            api::id::UserPublicId::from_str("11111111-1111-4111-8111-111111111111").value(),
            api::id::ClientPublicId::from_str("22222222-2222-4222-8222-222222222222").value()};
}

// Derived through the layout and key functions themselves, so an expected line such as "read " +
// names.identity follows a change of the path scheme.
struct ScopeNames {
    std::string identity = client_scope().identity_file_path().path().value;
    std::string pending = client_scope().pending_identity_file_path().path().value;
    std::string lock_intent = client_scope().lock_intent_file_path().path().value;
    std::string passphrase_change_intent =
        client_scope().passphrase_change_intent_file_path().path().value;
    std::string passphrase_key =
        effects::secret::DeviceSecretKey::encryption_passphrase(client_scope()).value;
    std::string token_key = effects::secret::DeviceSecretKey::client_token(client_scope()).value;
    std::string access_state_key =
        effects::secret::DeviceSecretKey::client_access_state(client_scope()).value;
};

inline const ScopeNames names;

// Has to parse but is not decrypted by these tests, which supply the outcome of the identity check
// themselves.
inline encryption::encrypted_payload::EncryptedPayload an_identity() {
    return effects::identity::testing::encrypted_to_a_key();
}

// Taken over the whole payload; the journals refer to a replacement identity by this digest.
inline encryption::hash::HashValue digest_of(
    const encryption::encrypted_payload::EncryptedPayload& payload) {
    return encryption::hash::HashValue::from_bytes(payload.bytes());
}

}  // namespace orvella::model::initializing::testing
