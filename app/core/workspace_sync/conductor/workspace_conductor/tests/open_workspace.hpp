// For the conductor's tests: the open workspace they start from and the identity that unlocks it.
#pragma once

#include <string>

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/encryption/identity_decryption_payload.hpp"
#include "app/core/model/testing/contexts.hpp"

namespace orvella::workspace_sync::conductor::testing {

// An active workspace of one contact.
inline documents::workspace::WorkspaceDocument one_contact_workspace() {
    auto document = documents::workspace::WorkspaceDocument::for_new_user("Ada", "Lovelace",
                                                                          {"a", "p", "g", "n"});
    document.stage = documents::workspace::Stage::Active;
    document.contacts.emplace(
        documents::id::ContactId::generate(),
        documents::people::contact::ContactDocument{"Grace", "Hopper", {}, {}, {}, std::nullopt});
    return document;
}

inline encryption::identity_decryption_payload::IdentityDecryptionPayload conductor_identity() {
    return *model::initialized::encrypted::EncryptedContext::unlocked(
                model::testing::sample_encrypted_context().identity(),
                encryption::passphrase::Passphrase::from_text(std::string("passphrase")))
                .unlocked_secrets();
}

}  // namespace orvella::workspace_sync::conductor::testing
