/*
 * Answers each call in two stages: the contact-to-avatar map is brought up to date from the
 * contact revisions, then the reference map is refilled from it and the user's avatar. The
 * revision point saved in between is where the next call picks up.
 */
#include "app/core/workspace_sync/conductor/assets/kept_asset_references.hpp"

#include <vector>

#include "app/core/domain/cache/cached_document.hpp"

namespace orvella::workspace_sync::conductor::assets {

const DocumentAssetReferences& KeptAssetReferences::of(
    const domain::cache::CachedWorkspaceDocument& open) {
    const auto& document = open.document();
    const auto& revisions = open.contact_revisions();
    // Stays empty on the first call, and also when changed_since gives no list; both lead to the
    // full walk below.
    std::optional<std::vector<documents::id::ContactId>> changed;
    if (followed_) {
        changed = revisions.changed_since(*followed_);
    }
    if (changed) {
        for (const auto& id : *changed) {
            const auto found = document.contacts.find(id);
            if (found != document.contacts.end() && found->second.avatar) {
                contact_avatars_.insert_or_assign(id, *found->second.avatar);
            } else {
                // Reached for a contact that is gone as well as for one without an avatar.
                contact_avatars_.erase(id);
            }
        }
    } else {
        contact_avatars_.clear();
        for (const auto& [id, contact] : document.contacts) {
            if (contact.avatar) {
                contact_avatars_.emplace(id, *contact.avatar);
            }
        }
    }
    followed_ = revisions.now();
    // The user's avatar is no contact's: read each time.
    references_.references.clear();
    if (document.user_avatar) {
        references_.references.emplace(document.user_avatar->document_asset_id,
                                       *document.user_avatar);
    }
    for (const auto& [id, avatar] : contact_avatars_) {
        // The user's avatar was entered first, so a contact sharing its asset also ends up here.
        if (!references_.references.emplace(avatar.document_asset_id, avatar).second) {
            // Two avatars under one asset: the document's own order says which one stands.
            references_ = DocumentAssetReferences::from_document(document);
            break;
        }
    }
    return references_;
}

}  // namespace orvella::workspace_sync::conductor::assets
