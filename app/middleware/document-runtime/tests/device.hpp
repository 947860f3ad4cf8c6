// For document runtime tests: an account's identity and ring, and a device that talks to its own
// document runtime the way the sync side does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/core/documents/people/contact.hpp"
#include "app/core/effects/document/request.hpp"
#include "app/core/effects/document/response.hpp"
#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "app/middleware/document-runtime/engine/document_runtime.hpp"
#include "app/middleware/document-runtime/engine/workspace_io.hpp"

namespace orvella::document_runtime::testing {

using namespace effects::document;
using documents::workspace::WorkspaceDocument;
using encryption::passphrase::Identity;
using encryption::passphrase::PassphrasePayload;

class Account {
  public:
    Account() : protected_identity_(protect(identity_)) {}

    IdentityDecryptionPayload unlock(std::string passphrase = "correct horse") const {
        return {protected_identity_, PassphrasePayload(std::move(passphrase))};
    }
    const Identity& identity() const { return identity_; }
    Recipients ring() const { return Recipients{{identity_.to_recipient()}}; }

    EncryptedPayload encrypt(const std::vector<std::uint8_t>& bytes) const {
        return *ring().encrypt(bytes);
    }
    // A new document holding the workspace, saved whole and encrypted to the ring.
    EncryptedPayload snapshot(const WorkspaceDocument& workspace) const {
        return *engine::create_initial_workspace_snapshot(ring(), workspace);
    }
    // The workspace inside an encrypted snapshot.
    WorkspaceDocument open(const EncryptedPayload& snapshot) const {
        auto document = crdt::Document::load(*identity_.decrypt(snapshot));
        return *engine::hydrate_document(*document);
    }
    // The document of an encrypted snapshot brought forward by encrypted changes.
    crdt::Document open(const EncryptedPayload& snapshot, const EncryptedPayload& changes) const {
        auto document = crdt::Document::load(*identity_.decrypt(snapshot));
        EXPECT_TRUE(document->load_incremental(*identity_.decrypt(changes)));
        return std::move(*document);
    }

  private:
    static EncryptedPayload protect(const Identity& identity) {
        const encryption::testing::ScopedScryptWorkFactor cheap_work(4);
        return *identity.serialize(
            encryption::passphrase::Passphrase::from_text(std::string("correct horse")));
    }

    Identity identity_ = Identity::generate();
    EncryptedPayload protected_identity_;
};

// One device: its own runtime, and the session the sync side believes is open.
class Device {
  public:
    explicit Device(const Account& account) : account_(account) {}

    SessionId session = SessionId::generate();
    engine::DocumentRuntime runtime;

    DocumentTrace trace() const { return DocumentTrace::from_task(1, session); }

    template <class Reply, class Request>
    Reply send(Request request) {
        return std::get<Reply>(runtime.process_request({std::move(request)}).value);
    }

    // Adopts the new session when the hydrate succeeds.
    HydrateWorkspaceResponse hydrate(std::optional<EncryptedPayload> snapshot,
                                     DocumentHeads base_heads,
                                     std::optional<EncryptedPayload> pending = std::nullopt,
                                     std::string passphrase = "correct horse") {
        auto reply = send<HydrateWorkspaceResponse>(HydrateWorkspaceRequest{
            account_.unlock(std::move(passphrase)), std::move(base_heads), std::move(snapshot),
            std::move(pending), std::nullopt, DocumentRequestId::generate()});
        if (const auto* hydrated = reply.success()) {
            session = hydrated->session_id;
        }
        return reply;
    }
    SaveWorkspaceResponse save(WorkspaceDocument projection, DocumentHeads base_heads,
                               std::uint64_t generation) {
        return send<SaveWorkspaceResponse>(
            SaveWorkspaceRequest{std::move(base_heads), account_.ring(), std::move(projection),
                                 trace(), generation, std::nullopt});
    }
    ApplyVersionsResponse apply(std::vector<DownloadedVersion> versions) {
        return send<ApplyVersionsResponse>(ApplyVersionsRequest{
            std::move(versions), account_.ring(), account_.unlock(), std::nullopt, trace()});
    }
    ConsolidateAckResponse consolidate(DocumentHeads accepted_heads) {
        return send<ConsolidateAckResponse>(
            ConsolidateAckRequest{std::move(accepted_heads), account_.ring(), trace()});
    }
    RekeyWorkspaceResponse rekey(Recipients ring,
                                 std::vector<documents::assets::DocumentAssetId> removed) {
        return send<RekeyWorkspaceResponse>(
            RekeyWorkspaceRequest{std::move(ring), std::move(removed), std::nullopt, trace()});
    }

  private:
    const Account& account_;
};

// The success value of a reply; a failure ends the test with the error's debug form.
template <class Reply>
const auto& succeeded(const Reply& reply) {
    if (const auto* failure = reply.failure()) {
        throw std::runtime_error("unexpected failure " + failure->debug_string());
    }
    return *reply.success();
}

// The failure of a reply; a success ends the test.
template <class Reply>
const DocumentRuntimeError& failed(const Reply& reply) {
    if (reply.failure() == nullptr) {
        throw std::runtime_error("unexpected success");
    }
    return *reply.failure();
}

// A reference to the asset, as an avatar.
inline documents::assets::WorkspaceAssetReference avatar(const primitives::uuid::Uuid& asset) {
    return {
        asset,
        documents::assets::AssetContentHash(encryption::hash::HashValue::from_bytes(asset.bytes())),
        std::nullopt};
}

inline documents::people::contact::ContactDocument contact(
    std::string first_name,
    std::optional<documents::assets::WorkspaceAssetReference> picture = std::nullopt) {
    documents::people::contact::ContactDocument contact;
    contact.first_name = std::move(first_name);
    contact.avatar = std::move(picture);
    return contact;
}

inline WorkspaceDocument a_new_workspace() {
    return WorkspaceDocument::for_new_user("Ada", "Lovelace",
                                           {"align work", "partner work", "guides", "network"});
}

// A device whose runtime holds the new user's workspace as the server accepted it.
class OpenDevice : public ::testing::Test {
  protected:
    OpenDevice() : accepted(open()) {}

    HydratedWorkspace open() {
        const auto heads = succeeded(device.hydrate(snapshot, {})).heads;
        return succeeded(device.hydrate(snapshot, heads));
    }

    WorkspaceDocument edited(std::string context) const {
        auto workspace = accepted.workspace;
        workspace.user_context = std::move(context);
        return workspace;
    }

    Account account;
    Device device{account};
    EncryptedPayload snapshot = account.snapshot(a_new_workspace());
    HydratedWorkspace accepted;
};

}  // namespace orvella::document_runtime::testing
