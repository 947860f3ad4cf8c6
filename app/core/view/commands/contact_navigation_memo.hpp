// The navigation menu's contact items, kept between renders beside the projections of the open
// document, one item per contact: an item is built again only when its contact's name changed or
// whether the items are enabled did, and a contact added gets its item in its place. The renders
// between (a save's answer, a sync tick) hand out the same shared items, whose bytes are encoded
// once and which the shell keeps unread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "app/core/documents/people/contact.hpp"
#include "app/core/domain/cache/projection_view_cache.hpp"
#include "app/core/view/commands/menus.hpp"
#include "app/core/view/kept_contact_rows.hpp"

namespace orvella::domain::cache {
class CachedWorkspaceDocument;
}  // namespace orvella::domain::cache

namespace orvella::view::commands {

class ContactNavigationMemo final : public domain::cache::ProjectionViewCache {
  public:
    // The one the document's projection cache keeps, made on first use.
    static std::shared_ptr<ContactNavigationMemo> of(
        const domain::cache::CachedWorkspaceDocument& document);

    // One item per contact, by last name, first name and identifier compared as stored, byte by
    // byte; each the item of the last call while its contact's name and `enabled` are unchanged.
    // `revisions`, when given, are those of the document holding `contacts`.
    SharedCommands commands(const documents::people::contact::Contacts& contacts,
                            const domain::cache::ContactRevisions* revisions, bool enabled);

    // Items built, not reused, so far.
    std::uint64_t builds() const;

  private:
    // Renders of one document may run side by side.
    mutable std::mutex mutex_;
    KeptContactRows<Command> items_;
};

}  // namespace orvella::view::commands
