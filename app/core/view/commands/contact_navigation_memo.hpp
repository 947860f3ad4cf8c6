// The navigation menu's contact items, kept between renders beside the projections of the open
// document: the list is built again only when a contact's name was added, changed or removed, or
// when whether the items are enabled did, so the renders between (a save's answer, a sync tick)
// hand out the same shared list, whose bytes are encoded once and which the shell keeps unread.
// A change of a few contacts moves only those in the kept order rather than sorting them all.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/contact.hpp"
#include "app/core/domain/cache/projection_view_cache.hpp"
#include "app/core/view/commands/menus.hpp"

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
    // byte; the list of the last call when the contacts' names and `enabled` are unchanged.
    SharedCommands commands(const documents::people::contact::Contacts& contacts, bool enabled);

    // Lists built, not reused, so far.
    std::uint64_t builds() const;

  private:
    // A contact as its item shows it and sorts it.
    struct Listed {
        documents::id::ContactId id;
        std::string first_name;
        std::string last_name;
    };

    // Whether `listed_` holds exactly these contacts with these names.
    bool lists(const documents::people::contact::Contacts& contacts) const;
    // `listed_` brought to these contacts in menu order.
    void follow(const documents::people::contact::Contacts& contacts);

    // Renders of one document may run side by side.
    mutable std::mutex mutex_;
    // In menu order.
    std::vector<Listed> listed_;
    std::optional<bool> enabled_;
    std::optional<SharedCommands> commands_;
    std::uint64_t builds_ = 0;
};

}  // namespace orvella::view::commands
