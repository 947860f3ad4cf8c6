// The workspace's first snapshot as a device that records one edit at a time leaves it: the
// workspace's own fields and empty collections in one change, then one change per record.
#pragma once

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/recipient.hpp"

namespace orvella::bench::documents {

encryption::encrypted_payload::EncryptedPayload per_record_snapshot(
    const encryption::recipient::Recipients& recipients,
    const orvella::documents::workspace::WorkspaceDocument& workspace);

}  // namespace orvella::bench::documents
