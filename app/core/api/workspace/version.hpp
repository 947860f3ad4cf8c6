// The encrypted workspace versions exchanged with the server, and the bodies of pushing and
// listing them. The same values are kept in the local upload and accepted records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/api/id.hpp"
#include "app/core/api/json/codec.hpp"
#include "app/core/api/ring/generation.hpp"
#include "app/core/api/workspace/cursor.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::api::workspace {

// The payload and the ring generation whose recipients can decrypt it.
struct RingEncryptedPayload {
    ring::RingGeneration ring_generation;
    encryption::encrypted_payload::EncryptedPayload encrypted_payload;
    friend bool operator==(const RingEncryptedPayload&, const RingEncryptedPayload&) = default;
};

}  // namespace orvella::api::workspace

namespace orvella::api::workspace::asset {

// An asset a workspace version refers to, and the asset document it belongs to.
struct WorkspaceAssetBinding {
    id::WorkspaceAssetPublicId asset_id;
    id::WorkspaceAssetDocumentId document_id;
    friend auto operator<=>(const WorkspaceAssetBinding&, const WorkspaceAssetBinding&) = default;
};

}  // namespace orvella::api::workspace::asset

namespace orvella::api::workspace::versions {

// The head a pushed version was built on.
struct WorkspaceVersionBasis {
    ring::RingGeneration ring_generation;
    Cursor cursor;
    friend bool operator==(const WorkspaceVersionBasis&, const WorkspaceVersionBasis&) = default;
};

enum class WorkspaceVersionKind : std::uint32_t { Snapshot, Change };

struct EncryptedWorkspaceVersion {
    WorkspaceVersionKind kind = WorkspaceVersionKind::Change;
    RingEncryptedPayload payload;
    std::vector<asset::WorkspaceAssetBinding> asset_bindings;
    friend bool operator==(const EncryptedWorkspaceVersion&,
                           const EncryptedWorkspaceVersion&) = default;
};

// One version as the server lists it, at the cursor it was given.
struct WorkspaceVersion {
    Cursor cursor;
    EncryptedWorkspaceVersion version;
    friend bool operator==(const WorkspaceVersion&, const WorkspaceVersion&) = default;
};

struct PostWorkspaceVersionRequest {
    id::WorkspaceVersionOperationId operation_id;
    WorkspaceVersionBasis basis;
    EncryptedWorkspaceVersion version;
    friend bool operator==(const PostWorkspaceVersionRequest&,
                           const PostWorkspaceVersionRequest&) = default;
};

struct PostWorkspaceVersionResponse {
    Cursor cursor;
    friend bool operator==(const PostWorkspaceVersionResponse&,
                           const PostWorkspaceVersionResponse&) = default;
};

// A version the server listed whose payload is not an age file (its header, its Base64 or its
// length damaged): nothing of it can be opened or trusted but its place in the listing. Its
// members are kept as listed.
struct UnparsableWorkspaceVersion {
    Cursor cursor;
    WorkspaceVersionKind kind = WorkspaceVersionKind::Change;
    ring::RingGeneration ring_generation;
    std::string encrypted_payload;
    std::vector<asset::WorkspaceAssetBinding> asset_bindings;
    // Why the payload was refused.
    std::string error;
    friend bool operator==(const UnparsableWorkspaceVersion&,
                           const UnparsableWorkspaceVersion&) = default;
};

struct GetWorkspaceVersionsResponse {
    // In the server's order.
    std::vector<WorkspaceVersion> versions;
    // The listed versions whose payload is not an age file, which a broken server or a damaged
    // copy serves, in the server's order; written after the others. Every other member of
    // theirs must be of its shape, or the listing is refused as a whole.
    std::vector<UnparsableWorkspaceVersion> unparsable = {};
    friend bool operator==(const GetWorkspaceVersionsResponse&,
                           const GetWorkspaceVersionsResponse&) = default;
};

}  // namespace orvella::api::workspace::versions

ORVELLA_WIRE_ENUM(orvella::api::workspace::versions::WorkspaceVersionKind, "WorkspaceVersionKind",
                  Snapshot, Change);
ORVELLA_API_JSON(orvella::api::workspace::RingEncryptedPayload);
ORVELLA_API_JSON(orvella::api::workspace::asset::WorkspaceAssetBinding);
ORVELLA_API_JSON(orvella::api::workspace::versions::WorkspaceVersionBasis);
ORVELLA_API_JSON(orvella::api::workspace::versions::WorkspaceVersionKind);
ORVELLA_API_JSON(orvella::api::workspace::versions::EncryptedWorkspaceVersion);
ORVELLA_API_JSON(orvella::api::workspace::versions::WorkspaceVersion);
ORVELLA_API_JSON(orvella::api::workspace::versions::PostWorkspaceVersionRequest);
ORVELLA_API_JSON(orvella::api::workspace::versions::PostWorkspaceVersionResponse);
ORVELLA_API_JSON(orvella::api::workspace::versions::GetWorkspaceVersionsResponse);
