// Changes moving in and out of the runtime's documents: the encrypted local changes still
// pending since the accepted heads, this device's stored uploads, and the server's versions.
#pragma once

#include <optional>
#include <span>

#include "app/core/api/workspace/version.hpp"
#include "app/core/effects/document/pending_upload.hpp"
#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/middleware/document-runtime/engine/failure.hpp"
#include "lib/crdt/document.hpp"

namespace orvella::document_runtime::engine {

// Nothing when the document's heads equal the base heads (and nothing is encrypted then);
// otherwise its changes since the base heads encrypted to the recipients, with its heads.
Outcome<std::optional<effects::document::PendingUpload>> pending_output(
    crdt::Document& document, std::span<const crdt::ChangeHash> base_heads,
    const encryption::recipient::Recipients& recipients);

// Loads the changes of one of this device's stored uploads into the document; an absent upload
// changes nothing.
Outcome<void> apply_upload(const encryption::passphrase::Identity& identity,
                           crdt::Document& document,
                           const std::optional<effects::document::WorkspaceUpload>& upload);

// Loads one server version of the change kind into the document. The recovery key, when given,
// opens versions the identity cannot.
Outcome<void> apply_change(const encryption::passphrase::Identity& identity,
                           const encryption::recovery_key::RecoveryKey* recovery_key,
                           crdt::Document& document,
                           const api::workspace::versions::WorkspaceVersion& version);

// Brings one server version into both documents: a change is loaded into the accepted document
// and then the local one; a snapshot becomes the accepted document and is merged into the
// local one, whose own changes stay. The recovery key, when given, opens versions the identity
// cannot.
Outcome<void> apply_version(const encryption::passphrase::Identity& identity,
                            const encryption::recovery_key::RecoveryKey* recovery_key,
                            crdt::Document& local, crdt::Document& accepted,
                            const api::workspace::versions::WorkspaceVersion& version);

}  // namespace orvella::document_runtime::engine
