/*
 * Holds one local material per document asset id and compares it with the document's references
 * and the accepted bindings. work_for is the centre: it derives uploads, fetches, bindings, re-key
 * prerequisites and cleanups in one go and changes nothing. The index moves on only through
 * accept_material, accept_pushed and remove_material_if_matches, whose results the next derivation
 * then sees. bindings_for_document is a view of the same derivation, while render_source_for looks
 * up a single reference.
 */
#include "app/core/workspace_sync/conductor/assets/workspace_asset_materials.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_sync::conductor::assets {

namespace {

using Bindings = std::map<WorkspaceAssetDocumentId, WorkspaceAssetBinding>;

// Compares the content, not the generation or the asset id, so a copy from an older generation
// still matches.
bool matches(const WorkspaceAssetMaterial& material, const WorkspaceAssetReference& reference) {
    return material.document_id == reference.document_asset_id &&
           material.content_hash == reference.content_hash &&
           material.content_extension == reference.content_extension;
}

bool is_uploading(const WorkspaceAssetMaterial& material) {
    return orvella::holds_alternative<WorkspaceAssetMaterial::Uploading>(material.upload_state);
}

// A later binding for the same document asset id replaces an earlier one.
Bindings by_document(const std::vector<WorkspaceAssetBinding>& bindings) {
    Bindings keyed;
    for (const auto& binding : bindings) {
        keyed.insert_or_assign(binding.document_id, binding);
    }
    return keyed;
}

// The pointer leads into the given map and is valid only as long as that map; nullptr means
// unbound.
const WorkspaceAssetBinding* binding_for(const Bindings& bindings,
                                         const WorkspaceAssetDocumentId& document) {
    const auto found = bindings.find(document);
    return found == bindings.end() ? nullptr : &found->second;
}

WorkspaceAssetBinding own_binding(const WorkspaceAssetMaterial& material) {
    return {material.asset_id, material.document_id};
}

// The accepted material is the copy the accepted version binds, at the workspace generation.
bool is_accepted_copy(const WorkspaceAssetMaterial& material, const WorkspaceAssetBinding& binding,
                      const WorkspaceAssetDocumentId& document,
                      api::ring::RingGeneration workspace) {
    return binding.document_id == document && material.asset_id == binding.asset_id &&
           material.ring_generation == workspace;
}

// Orders by the id's text form; items with equal ids keep the order in which they were added.
template <class T, class Key>
void sort_by_document(std::vector<T>& items, Key key) {
    std::stable_sort(items.begin(), items.end(), [&key](const T& left, const T& right) {
        return api::id::to_string(key(left)) < api::id::to_string(key(right));
    });
}

// Each alternative keeps the document asset id in a different place; this gives the sort one key
// for all three.
WorkspaceAssetDocumentId prerequisite_key(const WorkspaceRekeyAssetPrerequisite& item) {
    using P = WorkspaceRekeyAssetPrerequisite;
    return orvella::visit(Overloaded{
                              [&](const P::Fetch& fetch) -> WorkspaceAssetDocumentId {
                                  return fetch.fetch.binding.document_id;
                              },
                              [&](const P::Rekey& rekey) -> WorkspaceAssetDocumentId {
                                  return rekey.reference.document_asset_id;
                              },
                              [&](const P::Missing& missing) -> WorkspaceAssetDocumentId {
                                  return missing.document_id;
                              },
                          },
                          item.value);
}

}  // namespace

// A later entry replaces an earlier one under the same asset: a contact's avatar overrides the
// user's, and among contacts the last one walked stands.
DocumentAssetReferences DocumentAssetReferences::from_document(
    const documents::workspace::WorkspaceDocument& document) {
    DocumentAssetReferences found;
    if (document.user_avatar) {
        found.references.insert_or_assign(document.user_avatar->document_asset_id,
                                          *document.user_avatar);
    }
    for (const auto& [id, contact] : document.contacts) {
        if (contact.avatar) {
            found.references.insert_or_assign(contact.avatar->document_asset_id, *contact.avatar);
        }
    }
    return found;
}

// Where two materials share a document asset id, the later one in the vector stays.
WorkspaceAssetMaterials WorkspaceAssetMaterials::from_materials(
    std::vector<WorkspaceAssetMaterial> materials) {
    WorkspaceAssetMaterials index;
    for (auto& material : materials) {
        index.insert(std::move(material));
    }
    return index;
}

void WorkspaceAssetMaterials::insert(WorkspaceAssetMaterial material) {
    // Copied out first, so that the key does not refer into the material being moved.
    const auto document = material.document_id;
    materials_.insert_or_assign(document, std::move(material));
}

WorkspaceAssetWork WorkspaceAssetMaterials::work_for(
    const documents::workspace::WorkspaceDocument& document,
    const std::vector<WorkspaceAssetBinding>& accepted_bindings,
    api::ring::RingGeneration workspace,
    std::optional<api::ring::RingGeneration> rekey_target) const {
    return work_for(DocumentAssetReferences::from_document(document), accepted_bindings, workspace,
                    rekey_target);
}

// The first loop walks the references, the second the local materials, which is how materials
// without a reference are found for cleanup.
WorkspaceAssetWork WorkspaceAssetMaterials::work_for(
    const DocumentAssetReferences& document,
    const std::vector<WorkspaceAssetBinding>& accepted_bindings,
    api::ring::RingGeneration workspace,
    std::optional<api::ring::RingGeneration> rekey_target) const {
    const auto& references = document.references;
    const auto bindings = by_document(accepted_bindings);
    // During a re-key only uploads already at the target go out. With workspace 3 and target 4, an
    // upload at 3 is held back and yields a Rekey prerequisite below instead.
    const auto upload_generation = rekey_target.value_or(workspace);
    WorkspaceAssetWork work;
    for (const auto& [id, reference] : references) {
        const auto found = materials_.find(id);
        const auto* material = found == materials_.end() ? nullptr : &found->second;
        const auto* binding = binding_for(bindings, id);
        // Implies a non-null material, which the dereferences below rely on.
        const bool matching = material != nullptr && matches(*material, reference);

        if (matching && is_uploading(*material) && material->ring_generation == upload_generation) {
            const auto& uploading =
                orvella::get<WorkspaceAssetMaterial::Uploading>(material->upload_state);
            work.prepared_uploads.push_back({material->document_id, material->asset_id,
                                             uploading.request_id, material->ring_generation});
        }

        if (binding != nullptr) {
            bool fetch = true;
            // The outstanding upload already holds the content the document wants, so the bound
            // object is not fetched, whatever its asset id.
            if (matching && is_uploading(*material)) {
                fetch = false;
            } else if (matching) {
                // A material re-keyed to 4 while the workspace is at 3 is not the accepted copy,
                // yet fetching would only bring back the older generation.
                const bool at_target = rekey_target && material->ring_generation == *rekey_target;
                fetch = !at_target && !is_accepted_copy(*material, *binding, id, workspace);
            }
            if (fetch) {
                work.fetches.push_back({reference, *binding, workspace});
            }
        }

        if (matching) {
            // The local material's own id goes before the accepted one, so a new upload is bound
            // under the id it is pushed with.
            work.upload_bindings.push_back(own_binding(*material));
        } else if (binding != nullptr) {
            work.upload_bindings.push_back(*binding);
        }

        if (rekey_target) {
            using P = WorkspaceRekeyAssetPrerequisite;
            if (matching) {
                // A matching material at the target or above needs nothing more and adds no
                // prerequisite.
                if (material->ring_generation < *rekey_target) {
                    work.rekey_prerequisites.push_back(
                        {P::Rekey{reference, own_binding(*material), material->ring_generation,
                                  *rekey_target}});
                }
            } else if (binding != nullptr) {
                // Fetched at the workspace's generation, not the target's, so the fetched copy
                // still has to be re-keyed afterwards.
                work.rekey_prerequisites.push_back({P::Fetch{{reference, *binding, workspace}}});
            } else {
                work.rekey_prerequisites.push_back({P::Missing{id}});
            }
        }
    }

    for (const auto& [id, material] : materials_) {
        const auto reference = references.find(id);
        // An outstanding upload is no protection here: once the document drops the asset or names
        // other content, its material is cleaned up.
        bool clean = reference == references.end() || !matches(material, reference->second);
        if (!clean && !is_uploading(material) &&
            !(rekey_target && material.ring_generation == *rekey_target)) {
            const auto* binding = binding_for(bindings, id);
            // An accepted copy goes only if a binding offers a replacement. At workspace 3 without
            // a re-key, a copy at 2 is both fetched anew and cleaned when bound, and kept when
            // unbound.
            clean = binding != nullptr && !is_accepted_copy(material, *binding, id, workspace);
        }
        if (clean) {
            work.cleanups.push_back({material});
        }
    }

    // Makes the lists independent of the order in which the maps were walked.
    sort_by_document(work.prepared_uploads, [](const auto& item) { return item.document_id; });
    sort_by_document(work.upload_bindings, [](const auto& item) { return item.document_id; });
    sort_by_document(work.fetches, [](const auto& item) { return item.binding.document_id; });
    sort_by_document(work.cleanups, [](const auto& item) { return item.material.document_id; });
    sort_by_document(work.rekey_prerequisites, prerequisite_key);
    return work;
}

std::vector<WorkspaceAssetBinding> WorkspaceAssetMaterials::bindings_for_document(
    const documents::workspace::WorkspaceDocument& document,
    const std::vector<WorkspaceAssetBinding>& accepted_bindings) const {
    return bindings_for_document(DocumentAssetReferences::from_document(document),
                                 accepted_bindings);
}

std::vector<WorkspaceAssetBinding> WorkspaceAssetMaterials::bindings_for_document(
    const DocumentAssetReferences& document,
    const std::vector<WorkspaceAssetBinding>& accepted_bindings) const {
    // The upload bindings do not depend on the ring generations.
    return work_for(document, accepted_bindings, api::ring::RingGeneration(0), std::nullopt)
        .upload_bindings;
}

// A material with matching content is used whatever its generation or upload state, so an avatar
// still uploading can already be shown.
RenderSource WorkspaceAssetMaterials::render_source_for(
    const WorkspaceAssetReference& reference,
    const std::vector<WorkspaceAssetBinding>& accepted_bindings,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) const {
    const auto found = materials_.find(reference.document_asset_id);
    if (found != materials_.end() && matches(found->second, reference)) {
        const auto& material = found->second;
        return {
            RenderSource::Local{directory
                                    .asset_content(material.ring_generation, material.document_id,
                                                   material.content_extension)
                                    .path()}};
    }
    const bool bound = std::any_of(
        accepted_bindings.begin(), accepted_bindings.end(),
        [&](const auto& binding) { return binding.document_id == reference.document_asset_id; });
    if (bound) {
        return {RenderSource::AwaitingDownload{}};
    }
    return {RenderSource::Unavailable{}};
}

// Returns false and leaves the entry alone only when an upload of other content is outstanding.
// Otherwise the new material replaces the whole entry, including an upload of the same content.
bool WorkspaceAssetMaterials::accept_material(WorkspaceAssetMaterial material) {
    const auto found = materials_.find(material.document_id);
    if (found != materials_.end() && is_uploading(found->second) &&
        (found->second.content_hash != material.content_hash ||
         found->second.content_extension != material.content_extension)) {
        return false;
    }
    insert(std::move(material));
    return true;
}

// Marks the material accepted only if it still carries the pushed asset id; a material replaced
// under another id in the meantime is left alone and gives false. Content and generation stay as
// they are.
bool WorkspaceAssetMaterials::accept_pushed(const WorkspaceAssetBinding& accepted) {
    const auto found = materials_.find(accepted.document_id);
    if (found == materials_.end() || found->second.asset_id != accepted.asset_id) {
        return false;
    }
    found->second.upload_state = WorkspaceAssetMaterial::Accepted{};
    return true;
}

// Compares every field, upload state and generation included, so a cleanup derived earlier cannot
// drop a material that has changed since.
bool WorkspaceAssetMaterials::remove_material_if_matches(const WorkspaceAssetMaterial& material) {
    const auto found = materials_.find(material.document_id);
    if (found == materials_.end() || !(found->second == material)) {
        return false;
    }
    materials_.erase(found);
    return true;
}

}  // namespace orvella::workspace_sync::conductor::assets
