/*
 * Condenses a listed workspace version into the facts a later push builds on, creates that push,
 * and maps the record to JSON.
 */
#include "app/core/effects/storage/files/manifest.hpp"

#include "app/core/api/json/leaf_codecs.hpp"
#include "app/core/api/json/record.hpp"

namespace orvella::effects::storage::files::manifest {

// The braces fill the fields by position, so their order must follow the declaration.
AcceptedWorkspaceVersion AcceptedWorkspaceVersion::from_version(
    const api::workspace::versions::WorkspaceVersion& version) {
    return {version.version.payload.ring_generation, version.version.kind, version.cursor,
            version.version.asset_bindings};
}

// Each call generates a new identifier, so repeating one operation means keeping the returned
// submission.
document::WorkspaceVersionSubmission AcceptedWorkspaceVersion::create_submission(
    document::WorkspaceVersionDraft draft) const {
    return {api::id::WorkspaceVersionOperationId::generate(),
            {ring_generation, cursor},
            std::move(draft)};
}

}  // namespace orvella::effects::storage::files::manifest

// Names and member pointers pair by position, so both lists must change together.
ORVELLA_API_JSON_RECORD(
    orvella::effects::storage::files::manifest::AcceptedWorkspaceVersion,
    "AcceptedWorkspaceVersion", ("ringGeneration", "versionKind", "cursor", "assetBindings"),
    &effects::storage::files::manifest::AcceptedWorkspaceVersion::ring_generation,
    &effects::storage::files::manifest::AcceptedWorkspaceVersion::version_kind,
    &effects::storage::files::manifest::AcceptedWorkspaceVersion::cursor,
    &effects::storage::files::manifest::AcceptedWorkspaceVersion::asset_bindings);
