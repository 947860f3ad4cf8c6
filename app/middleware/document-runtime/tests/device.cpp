/*
 * Builds the values that document runtime tests start from and drives a real runtime with them. An
 * account generates an identity, keeps it sealed under a passphrase and encrypts snapshots to it;
 * a device turns plain arguments into requests carrying that account's keys and its current
 * session. A successful hydrate replaces the session, so requests that carry a trace belong after
 * it. The `OpenDevice` fixture chains these steps and keeps the hydrated result for its tests.
 */
#include "app/middleware/document-runtime/tests/device.hpp"

#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "app/middleware/document-runtime/engine/workspace_io.hpp"

namespace orvella::document_runtime::testing {
namespace {

EncryptedPayload protect(const Identity& identity) {
    // Holds for this scope only: a low scrypt cost while the identity is sealed keeps creating an
    // account quick.
    const encryption::testing::ScopedScryptWorkFactor cheap_work(4);
    // The same passphrase is the default of `unlock` and `Device::hydrate`; changed here alone,
    // their default calls would no longer open the identity.
    return *identity.serialize(
        encryption::passphrase::Passphrase::from_text(std::string("correct horse")));
}

}  // namespace

// `identity_` is declared before `protected_identity_`, so it is already generated when it is
// sealed here. Swapping the two members would seal an identity not yet constructed.
Account::Account() : protected_identity_(protect(identity_)) {}

IdentityDecryptionPayload Account::unlock(std::string passphrase) const {
    return {protected_identity_, PassphrasePayload(std::move(passphrase))};
}

Recipients Account::ring() const {
    return Recipients{{identity_.to_recipient()}};
}

EncryptedPayload Account::encrypt(const std::vector<std::uint8_t>& bytes) const {
    return *ring().encrypt(bytes);
}

EncryptedPayload Account::snapshot(const WorkspaceDocument& workspace) const {
    return *engine::create_initial_workspace_snapshot(ring(), workspace);
}

WorkspaceDocument Account::open(const EncryptedPayload& snapshot) const {
    auto document = crdt::Document::load(*identity_.decrypt(snapshot));
    return *engine::hydrate_document(*document);
}

crdt::Document Account::open(const EncryptedPayload& snapshot,
                             const EncryptedPayload& changes) const {
    auto document = crdt::Document::load(*identity_.decrypt(snapshot));
    // Expects rather than asserts, since a fatal assertion returns without a value and cannot
    // stand in a function that has a result.
    EXPECT_TRUE(document->load_incremental(*identity_.decrypt(changes)));
    return std::move(*document);
}

HydrateWorkspaceResponse Device::hydrate(std::optional<EncryptedPayload> snapshot,
                                         DocumentHeads base_heads,
                                         std::optional<EncryptedPayload> pending,
                                         std::string passphrase) {
    // An absent `pending` stays absent; a present one is wrapped as a stored upload.
    auto reply = send<HydrateWorkspaceResponse>(HydrateWorkspaceRequest{
        account_.unlock(std::move(passphrase)), std::move(base_heads), std::move(snapshot),
        pending.transform(stored_upload), std::nullopt, DocumentRequestId::generate()});
    // After a failed hydrate the former session stays, and later traces go on naming it.
    if (const auto* hydrated = reply.success()) {
        session = hydrated->session_id;
    }
    return reply;
}

SaveWorkspaceResponse Device::save(WorkspaceDocument projection, DocumentHeads base_heads,
                                   std::uint64_t generation) {
    return send<SaveWorkspaceResponse>(
        SaveWorkspaceRequest{std::move(base_heads), account_.ring(),
                             std::make_shared<const WorkspaceDocument>(std::move(projection)),
                             trace(), generation, std::nullopt});
}

ApplyVersionsResponse Device::apply(
    std::vector<api::workspace::versions::WorkspaceVersion> versions) {
    return send<ApplyVersionsResponse>(ApplyVersionsRequest{
        std::move(versions), account_.ring(), account_.unlock(), std::nullopt, trace()});
}

ConsolidateAckResponse Device::consolidate(DocumentHeads accepted_heads) {
    return send<ConsolidateAckResponse>(
        ConsolidateAckRequest{std::move(accepted_heads), account_.ring(), trace()});
}

RekeyWorkspaceResponse Device::rekey(Recipients ring,
                                     std::vector<api::id::WorkspaceAssetDocumentId> removed) {
    return send<RekeyWorkspaceResponse>(
        RekeyWorkspaceRequest{std::move(ring), std::move(removed), std::nullopt, trace()});
}

documents::assets::WorkspaceAssetReference avatar(const api::id::WorkspaceAssetDocumentId& asset) {
    // The hash is made from the asset id's bytes, not from any content, so one id gives equal
    // references on every call.
    return {asset,
            documents::assets::AssetContentHash(
                encryption::hash::HashValue::from_bytes(asset.uuid().bytes())),
            std::nullopt};
}

documents::people::contact::ContactDocument contact(
    std::string first_name, std::optional<documents::assets::WorkspaceAssetReference> picture) {
    documents::people::contact::ContactDocument contact;
    contact.first_name = std::move(first_name);
    contact.avatar = std::move(picture);
    return contact;
}

WorkspaceDocument a_new_workspace() {
    return WorkspaceDocument::for_new_user("Ada", "Lovelace",
                                           {"align work", "partner work", "guides", "network"});
}

// `accepted` is declared last, so the account, device and snapshot that `open` uses exist by now.
OpenDevice::OpenDevice() : accepted(open()) {}

HydratedWorkspace OpenDevice::open() {
    // The first hydrate serves to learn the snapshot's heads; the second names them as the
    // accepted base. The device is left on the session of the second.
    const auto heads = succeeded(device.hydrate(snapshot, {})).heads;
    return succeeded(device.hydrate(snapshot, heads));
}

WorkspaceDocument OpenDevice::edited(std::string context) const {
    // A copy, so `accepted` stays as the server accepted it and a test can derive several edits
    // from it.
    auto workspace = accepted.workspace;
    workspace.user_context = std::move(context);
    return workspace;
}

}  // namespace orvella::document_runtime::testing
