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
#include "app/middleware/document-runtime/engine/document_runtime.hpp"
#include "app/middleware/document-runtime/tests/server_values.hpp"

namespace orvella::document_runtime::testing {

using namespace effects::document;
using documents::workspace::WorkspaceDocument;
using encryption::passphrase::Identity;
using encryption::passphrase::PassphrasePayload;

class Account {
  public:
    Account();

    IdentityDecryptionPayload unlock(std::string passphrase = "correct horse") const;
    const Identity& identity() const { return identity_; }
    Recipients ring() const;

    EncryptedPayload encrypt(const std::vector<std::uint8_t>& bytes) const;
    // A new document holding the workspace, saved whole and encrypted to the ring.
    EncryptedPayload snapshot(const WorkspaceDocument& workspace) const;
    // The workspace inside an encrypted snapshot.
    WorkspaceDocument open(const EncryptedPayload& snapshot) const;
    // The document of an encrypted snapshot brought forward by encrypted changes.
    crdt::Document open(const EncryptedPayload& snapshot, const EncryptedPayload& changes) const;

  private:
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
        return orvella::get<Reply>(runtime.process_request({std::move(request)}).value);
    }

    // Adopts the new session when the hydrate succeeds.
    HydrateWorkspaceResponse hydrate(std::optional<EncryptedPayload> snapshot,
                                     DocumentHeads base_heads,
                                     std::optional<EncryptedPayload> pending = std::nullopt,
                                     std::string passphrase = "correct horse");
    SaveWorkspaceResponse save(WorkspaceDocument projection, DocumentHeads base_heads,
                               std::uint64_t generation);
    ApplyVersionsResponse apply(std::vector<api::workspace::versions::WorkspaceVersion> versions);
    ConsolidateAckResponse consolidate(DocumentHeads accepted_heads);
    RekeyWorkspaceResponse rekey(Recipients ring,
                                 std::vector<api::id::WorkspaceAssetDocumentId> removed);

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
documents::assets::WorkspaceAssetReference avatar(const api::id::WorkspaceAssetDocumentId& asset);

documents::people::contact::ContactDocument contact(
    std::string first_name,
    std::optional<documents::assets::WorkspaceAssetReference> picture = std::nullopt);

WorkspaceDocument a_new_workspace();

// A device whose runtime holds the new user's workspace as the server accepted it.
class OpenDevice : public ::testing::Test {
  protected:
    OpenDevice();

    HydratedWorkspace open();
    WorkspaceDocument edited(std::string context) const;

    Account account;
    Device device{account};
    EncryptedPayload snapshot = account.snapshot(a_new_workspace());
    HydratedWorkspace accepted;
};

}  // namespace orvella::document_runtime::testing
