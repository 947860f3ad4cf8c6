// The conductor's index of local asset material, one material per document asset id. A plain
// value: from it, the document's references and the accepted version's bindings it derives the
// asset work (uploads to push, assets to fetch, material to remove, the bindings a new version
// carries, and what a re-key still needs) and where an asset renders from.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "app/core/api/workspace/version.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/workspace_sync/conductor/assets/workspace_asset_material.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::assets {

using api::id::WorkspaceAssetDocumentId;
using api::workspace::asset::WorkspaceAssetBinding;
using documents::assets::WorkspaceAssetReference;

// The avatar references of the open document: the user's, then each contact's.
struct DocumentAssetReferences {
    std::map<WorkspaceAssetDocumentId, WorkspaceAssetReference> references;

    static DocumentAssetReferences from_document(
        const documents::workspace::WorkspaceDocument& document);
};

struct WorkspaceAssetPreparedUpload {
    WorkspaceAssetDocumentId document_id;
    api::id::WorkspaceAssetPublicId asset_id;
    api::id::RequestId request_id;
    api::ring::RingGeneration ring_generation;
    friend bool operator==(const WorkspaceAssetPreparedUpload&,
                           const WorkspaceAssetPreparedUpload&) = default;
};

struct WorkspaceAssetFetch {
    WorkspaceAssetReference reference;
    WorkspaceAssetBinding binding;
    api::ring::RingGeneration ring_generation;
    friend bool operator==(const WorkspaceAssetFetch&, const WorkspaceAssetFetch&) = default;
};

struct WorkspaceAssetCleanup {
    WorkspaceAssetMaterial material;
    friend bool operator==(const WorkspaceAssetCleanup&, const WorkspaceAssetCleanup&) = default;
};

// What one referenced asset needs before a re-key can finish.
struct WorkspaceRekeyAssetPrerequisite {
    struct Fetch {
        WorkspaceAssetFetch fetch;
        friend bool operator==(const Fetch&, const Fetch&) = default;
    };
    struct Rekey {
        WorkspaceAssetReference reference;
        WorkspaceAssetBinding source;
        api::ring::RingGeneration source_ring_generation;
        api::ring::RingGeneration target_ring_generation;
        friend bool operator==(const Rekey&, const Rekey&) = default;
    };
    // Neither local material nor an accepted binding.
    struct Missing {
        WorkspaceAssetDocumentId document_id;
        friend bool operator==(const Missing&, const Missing&) = default;
    };
    Variant<Fetch, Rekey, Missing> value;
    friend bool operator==(const WorkspaceRekeyAssetPrerequisite&,
                           const WorkspaceRekeyAssetPrerequisite&) = default;
};

// Every list sorted by document asset id.
struct WorkspaceAssetWork {
    std::vector<WorkspaceAssetPreparedUpload> prepared_uploads;
    std::vector<WorkspaceAssetBinding> upload_bindings;
    std::vector<WorkspaceAssetFetch> fetches;
    std::vector<WorkspaceAssetCleanup> cleanups;
    std::vector<WorkspaceRekeyAssetPrerequisite> rekey_prerequisites;
    friend bool operator==(const WorkspaceAssetWork&, const WorkspaceAssetWork&) = default;
};

// Where an asset renders from: its local content file, or nothing yet.
struct RenderSource {
    struct Local {
        effects::storage::path::StorageFilePath path;
        friend bool operator==(const Local&, const Local&) = default;
    };
    struct AwaitingDownload {
        friend bool operator==(const AwaitingDownload&, const AwaitingDownload&) = default;
    };
    struct Unavailable {
        friend bool operator==(const Unavailable&, const Unavailable&) = default;
    };
    Variant<Local, AwaitingDownload, Unavailable> value;
    friend bool operator==(const RenderSource&, const RenderSource&) = default;
};

class WorkspaceAssetMaterials {
  public:
    // A later material under the same document asset id replaces an earlier one.
    static WorkspaceAssetMaterials from_materials(std::vector<WorkspaceAssetMaterial> materials);

    // `workspace` is the accepted workspace's ring generation; `rekey_target` is given only while
    // the workspace is behind the ring (and is then newer).
    WorkspaceAssetWork work_for(const documents::workspace::WorkspaceDocument& document,
                                const std::vector<WorkspaceAssetBinding>& accepted_bindings,
                                api::ring::RingGeneration workspace,
                                std::optional<api::ring::RingGeneration> rekey_target) const;
    // As above, from the document's references.
    WorkspaceAssetWork work_for(const DocumentAssetReferences& document,
                                const std::vector<WorkspaceAssetBinding>& accepted_bindings,
                                api::ring::RingGeneration workspace,
                                std::optional<api::ring::RingGeneration> rekey_target) const;
    // The bindings a new workspace version carries.
    std::vector<WorkspaceAssetBinding> bindings_for_document(
        const documents::workspace::WorkspaceDocument& document,
        const std::vector<WorkspaceAssetBinding>& accepted_bindings) const;
    // As above, from the document's references.
    std::vector<WorkspaceAssetBinding> bindings_for_document(
        const DocumentAssetReferences& document,
        const std::vector<WorkspaceAssetBinding>& accepted_bindings) const;
    RenderSource render_source_for(
        const WorkspaceAssetReference& reference,
        const std::vector<WorkspaceAssetBinding>& accepted_bindings,
        const effects::storage::files::layout::WorkspaceDirectoryPath& directory) const;

    // Stores downloaded or re-keyed material unless an upload of other content is in progress.
    bool accept_material(WorkspaceAssetMaterial material);
    // Removes the material only when it is still exactly the one cleaned up.
    bool remove_material_if_matches(const WorkspaceAssetMaterial& material);
    // A material the ready model has just prepared.
    void insert(WorkspaceAssetMaterial material);
    // The server accepted an upload: the material it belongs to, when it is still the one
    // uploaded (same asset id), is accepted. True when one was.
    bool accept_pushed(const WorkspaceAssetBinding& accepted);

    const std::map<WorkspaceAssetDocumentId, WorkspaceAssetMaterial>& materials() const {
        return materials_;
    }

  private:
    std::map<WorkspaceAssetDocumentId, WorkspaceAssetMaterial> materials_;
};

}  // namespace orvella::workspace_sync::conductor::assets
