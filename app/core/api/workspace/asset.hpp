// The bodies of uploading and downloading one encrypted asset, and the order in which the core
// lists asset bindings and asset document identifiers.
#pragma once

#include <span>
#include <string>

#include "app/core/api/id.hpp"
#include "app/core/api/json/codec.hpp"
#include "app/core/api/workspace/version.hpp"

namespace orvella::api::workspace::asset {

// The body of the PUT to the asset's endpoint.
struct PutWorkspaceAssetRequest {
    id::WorkspaceAssetDocumentId document_id;
    RingEncryptedPayload payload;
    friend bool operator==(const PutWorkspaceAssetRequest&,
                           const PutWorkspaceAssetRequest&) = default;
};

// The reply of the GET of the asset's endpoint.
struct GetWorkspaceAssetResponse {
    id::WorkspaceAssetPublicId asset_id;
    RingEncryptedPayload payload;
    friend bool operator==(const GetWorkspaceAssetResponse&,
                           const GetWorkspaceAssetResponse&) = default;
};

// Ascending by the document identifier's text, equal ones kept in their order, so an upload
// lists its bindings the same way whatever order they were collected in. The text is fixed-width
// lower-case hexadecimal, so comparing the UUIDs' bytes gives the same order.
void sort_by_document_id(std::span<WorkspaceAssetBinding> bindings);
void sort_by_text(std::span<id::WorkspaceAssetDocumentId> document_ids);

// WorkspaceAssetBinding { asset_id: WorkspaceAssetPublicId(…), document_id: … }
std::string debug_string(const WorkspaceAssetBinding& binding);

}  // namespace orvella::api::workspace::asset

ORVELLA_API_JSON(orvella::api::workspace::asset::PutWorkspaceAssetRequest);
ORVELLA_API_JSON(orvella::api::workspace::asset::GetWorkspaceAssetResponse);
