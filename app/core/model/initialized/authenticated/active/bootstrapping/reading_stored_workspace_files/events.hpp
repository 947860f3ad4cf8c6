// The storage answers of the second and third steps of reading the stored workspace files: the
// ring file and outbox of the accepted ring generation, then the local asset materials. They stay
// inside the core; their log texts name only the answer's kind.
#pragma once

#include <string>

#include "app/core/api/id.hpp"
#include "app/core/effects/storage/response.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping::
    reading_stored_workspace_files {

namespace reading_workspace_files {

using effects::storage::response::StorageReadResponse;

struct ReadingWorkspaceFilesStateEvent {
    struct Ring {
        StorageReadResponse response;
        friend bool operator==(const Ring&, const Ring&) = default;
    };
    struct Pending {
        StorageReadResponse response;
        friend bool operator==(const Pending&, const Pending&) = default;
    };
    struct Inflight {
        StorageReadResponse response;
        friend bool operator==(const Inflight&, const Inflight&) = default;
    };
    struct Rekey {
        StorageReadResponse response;
        friend bool operator==(const Rekey&, const Rekey&) = default;
    };
    Variant<Ring, Pending, Inflight, Rekey> value;
    friend bool operator==(const ReadingWorkspaceFilesStateEvent&,
                           const ReadingWorkspaceFilesStateEvent&) = default;
};

// "Ring([REDACTED])", "Pending([REDACTED])", ...
std::string to_string(const ReadingWorkspaceFilesStateEvent& event);

}  // namespace reading_workspace_files

namespace discovering_assets {

using api::id::WorkspaceAssetDocumentId;
using effects::storage::response::StorageListResponse;
using effects::storage::response::StorageReadResponse;

struct DiscoveringAssetsStateEvent {
    // The assets directory of the ring generation.
    struct DirectoryListed {
        StorageListResponse response;
        friend bool operator==(const DirectoryListed&, const DirectoryListed&) = default;
    };
    // One asset's own directory.
    struct EntryListed {
        WorkspaceAssetDocumentId document_id;
        StorageListResponse response;
        friend bool operator==(const EntryListed&, const EntryListed&) = default;
    };
    struct AcceptedRead {
        WorkspaceAssetDocumentId document_id;
        StorageReadResponse response;
        friend bool operator==(const AcceptedRead&, const AcceptedRead&) = default;
    };
    struct ReferenceRead {
        WorkspaceAssetDocumentId document_id;
        StorageReadResponse response;
        friend bool operator==(const ReferenceRead&, const ReferenceRead&) = default;
    };
    struct InflightRead {
        WorkspaceAssetDocumentId document_id;
        StorageReadResponse response;
        friend bool operator==(const InflightRead&, const InflightRead&) = default;
    };
    struct PendingRead {
        WorkspaceAssetDocumentId document_id;
        StorageReadResponse response;
        friend bool operator==(const PendingRead&, const PendingRead&) = default;
    };
    Variant<DirectoryListed, EntryListed, AcceptedRead, ReferenceRead, InflightRead, PendingRead>
        value;
    friend bool operator==(const DiscoveringAssetsStateEvent&,
                           const DiscoveringAssetsStateEvent&) = default;
};

// "DirectoryListed([REDACTED])", "EntryListed([REDACTED])", ...
std::string to_string(const DiscoveringAssetsStateEvent& event);

}  // namespace discovering_assets

}  // namespace
   // orvella::model::initialized::authenticated::active::bootstrapping::reading_stored_workspace_files
   // reading_stored_workspace_files
