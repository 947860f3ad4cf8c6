/*
 * Sorts asset bindings and document identifiers, prints a binding, and ties the upload and
 * download bodies to their JSON keys.
 */
#include "app/core/api/workspace/asset.hpp"

#include <algorithm>

#include "app/core/api/json/leaf_codecs.hpp"
#include "app/core/api/json/record.hpp"

namespace orvella::api::workspace::asset {

void sort_by_document_id(std::span<WorkspaceAssetBinding> bindings) {
    // The empty braces choose the default less-than, applied to document_id alone. Bindings of the
    // same document therefore count as equal and keep their order.
    std::ranges::stable_sort(bindings, {}, &WorkspaceAssetBinding::document_id);
}

void sort_by_text(std::span<id::WorkspaceAssetDocumentId> document_ids) {
    std::ranges::stable_sort(document_ids);
}

std::string debug_string(const WorkspaceAssetBinding& binding) {
    return "WorkspaceAssetBinding { asset_id: " + id::debug_string(binding.asset_id) +
           ", document_id: " + id::debug_string(binding.document_id) + " }";
}

}  // namespace orvella::api::workspace::asset

// Keys and member pointers are paired by position, and the keys are written in this order, so both
// lists must change together.
ORVELLA_API_JSON_RECORD(orvella::api::workspace::asset::PutWorkspaceAssetRequest,
                        "PutWorkspaceAssetRequest", ("documentId", "payload"),
                        &workspace::asset::PutWorkspaceAssetRequest::document_id,
                        &workspace::asset::PutWorkspaceAssetRequest::payload);
ORVELLA_API_JSON_RECORD(orvella::api::workspace::asset::GetWorkspaceAssetResponse,
                        "GetWorkspaceAssetResponse", ("assetId", "payload"),
                        &workspace::asset::GetWorkspaceAssetResponse::asset_id,
                        &workspace::asset::GetWorkspaceAssetResponse::payload);
