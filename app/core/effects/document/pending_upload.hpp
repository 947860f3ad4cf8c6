// effects::document::PendingUpload: the local changes the server has not accepted yet, encrypted
// to the ring's recipients, with the document heads they end at.
#pragma once

#include "app/core/effects/document/trace.hpp"
#include "app/core/encryption/encrypted_payload.hpp"

namespace orvella::effects::document {

struct PendingUpload {
    encryption::encrypted_payload::EncryptedPayload encrypted_changes;
    DocumentHeads heads;

    friend bool operator==(const PendingUpload&, const PendingUpload&) = default;
};

}  // namespace orvella::effects::document
