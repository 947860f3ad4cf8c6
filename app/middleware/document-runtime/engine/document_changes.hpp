// Changes moving in and out of the runtime's documents: the encrypted local changes still
// pending since the accepted heads, this device's stored uploads, and the server's versions.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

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

// Loads the device's pending upload and then its inflight one, stopping at the first that fails.
Outcome<void> apply_uploads(const encryption::passphrase::Identity& identity,
                            crdt::Document& document,
                            const std::optional<effects::document::WorkspaceUpload>& pending,
                            const std::optional<effects::document::WorkspaceUpload>& inflight);

// A server version's contents, or why they did not open.
using OpenedVersion = Outcome<std::vector<std::uint8_t>>;

// What became of an opened version: applied, or a change whose bytes are no change the document
// loads, passed over with the documents left as they were.
enum class VersionFate : std::uint8_t { Applied, PassedOver };

// Opens the versions and hands each to `apply` with its index, in their order, until `apply`
// fails; that failure is the outcome. The recovery key, when given, opens versions the identity
// cannot. A change that does not open (sealed to keys this device does not hold, or bytes that do
// not authenticate) is never handed on: one a broken or hostile client pushed must not hold back
// every version after it, so its index is answered instead, as is the index of each version
// `apply` passed over. A snapshot that does not open is handed on as it is: the versions after it
// build on it. Each version is its own encrypted file with its own key agreement, so they are
// opened side by side while the caller applies those already open.
Outcome<std::vector<std::size_t>> open_and_apply(
    const encryption::passphrase::Identity& identity,
    const encryption::recovery_key::RecoveryKey* recovery_key,
    std::span<const api::workspace::versions::WorkspaceVersion> versions,
    const std::function<Outcome<VersionFate>(std::size_t index, const OpenedVersion& opened)>&
        apply);

// Loads one opened server version of the change kind into the document; one the document refuses
// is passed over, unless it is of a newer format.
Outcome<VersionFate> apply_change(crdt::Document& document, const OpenedVersion& opened);

// Brings one opened server version into both documents: a change is loaded into the accepted
// document and then the local one, and passed over as `apply_change` passes it over when the
// accepted one refuses it; a snapshot becomes the accepted document and is merged into the local
// one, whose own changes stay.
Outcome<VersionFate> apply_version(crdt::Document& local, crdt::Document& accepted,
                                   api::workspace::versions::WorkspaceVersionKind kind,
                                   const OpenedVersion& opened);

}  // namespace orvella::document_runtime::engine
