// For the lock and passphrase-change tests: the answers of the identity worker, the file store,
// the keychain and the document worker, as the shell and the workers give them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/core/effects/asset/response.hpp"
#include "app/core/effects/document/response.hpp"
#include "app/core/effects/identity/response.hpp"
#include "app/core/effects/identity/testing/key_payload.hpp"
#include "app/core/effects/secret/secret.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::testing {

using effects::document::DocumentResponse;
using effects::identity::IdentityResponse;
using effects::secret::SecretResponse;
using effects::storage::response::StorageResponse;
using Identity = encryption::encrypted_payload::EncryptedPayload;

// Builds the responses that a test feeds into a driven workflow, each already wrapped in the
// variant its worker or store answers with. Constants serve the answers without data, and
// functions those that carry a message, key, bytes or identity. Two helpers work on the checking
// side: checkpoint_stop builds the log record a test expects, and written_bytes takes the payload
// out of a probe's write request.
inline const StorageResponse written{StorageResponse::Written{}};
inline const StorageResponse file_deleted{StorageResponse::Deleted{}};
inline const StorageResponse renamed{StorageResponse::Renamed{}};
inline const StorageResponse not_found{StorageResponse::NotFound{}};
inline StorageResponse storage_error(std::string message) {
    return {StorageResponse::Error{std::move(message)}};
}
inline StorageResponse found(std::vector<std::uint8_t> bytes) {
    return {StorageResponse::Found{{std::move(bytes)}}};
}

// The caller names the key, so a test can also answer with a key other than the requested one and
// check that the workflow refuses it.
inline SecretResponse secret_deleted(std::string key) {
    return {SecretResponse::Deleted{{std::move(key)}}};
}
inline SecretResponse secret_stored(std::string key) {
    return {SecretResponse::Stored{{std::move(key)}}};
}

inline IdentityResponse valid() {
    return {effects::identity::ValidateIdentityResponse{
        effects::identity::ValidateIdentityResponse::Valid{}}};
}
// A wrong passphrase is a regular result, apart from Failed: the passphrase change returns to its
// form on this one and stops at its checkpoint on the other.
inline IdentityResponse does_not_open() {
    return {effects::identity::ValidateIdentityResponse{
        effects::identity::ValidateIdentityResponse::WrongPassphrase{}}};
}
inline IdentityResponse validation_failed(std::string message) {
    return {effects::identity::ValidateIdentityResponse{
        effects::identity::ValidateIdentityResponse::Failed{std::move(message)}}};
}
// The identity is the caller's, but the recipient comes from a recovery key generated on each
// call, so compare results by identity and not by recipient.
inline IdentityResponse rewrapped(Identity identity) {
    return {effects::identity::RewrapIdentityResponse{
        effects::identity::RewrapIdentityResponse::Rewrapped{
            std::move(identity),
            encryption::recipient::RecipientPayload(
                encryption::recovery_key::RecoveryKey::generate().to_recipient())}}};
}
// Rewrapping has its own wrong-passphrase result, a different type from the validation's.
inline IdentityResponse rewrap_wrong_passphrase() {
    return {effects::identity::RewrapIdentityResponse{
        effects::identity::RewrapIdentityResponse::WrongPassphrase{}}};
}

inline DocumentResponse reset_done() {
    return {
        effects::document::ResetRuntimeResponse{effects::document::ResetRuntimeResponse::Done{}}};
}
inline effects::asset::AssetResponse identity_forgotten() {
    return {effects::asset::ForgetIdentityResponse{}};
}
// The error is a nested variant: the message sits in the Runtime case of DocumentRuntimeError,
// which takes the place of Done.
inline DocumentResponse reset_failed(std::string message) {
    return {effects::document::ResetRuntimeResponse{effects::document::DocumentRuntimeError{
        effects::document::DocumentRuntimeError::Runtime{std::move(message)}}}};
}

// The one warning a stop at a checkpoint writes: the checkpoint and the recovery class, never the
// failure's message.
inline log::testing::CapturedRecord checkpoint_stop(std::string target, std::string message,
                                                    std::string_view checkpoint,
                                                    std::string_view recovery) {
    // Tests compare the whole record, so level, target, message and both fields have to match.
    return {log::Level::warn,
            std::move(target),
            std::move(message),
            {log::Field("checkpoint", checkpoint), log::Field("recovery", recovery)}};
}

// The payload a step wrote to its request `index`.
template <class Probe>
std::vector<std::uint8_t> written_bytes(const Probe& probe, std::size_t index = 0) {
    // The request at `index` must be a storage write, so check its text first if it may be another
    // kind. The `template` keyword is required because the probe's type is a template parameter.
    const auto& request = probe.template request<effects::storage::StorageRequest>(index);
    return orvella::get<effects::storage::StorageRequest::Write>(request.value).value.bytes;
}

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::testing
