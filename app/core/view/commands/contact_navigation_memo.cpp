/*
 * Makes and keeps the navigation menu's contact items, so that a render builds only those that
 * changed. The memo hangs on the cached document and is fetched with of; commands then brings the
 * kept items in line with the contacts, first by contact data and then by the enabled state, and
 * returns the list. One mutex guards the items throughout.
 */
#include "app/core/view/commands/contact_navigation_memo.hpp"

#include <string>
#include <utility>

#include "app/core/domain/cache/cached_document.hpp"
#include "app/core/domain/profile/summary.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_commands.hpp"
#include "app/core/workspace_activity/screens/navigation/destination.hpp"

namespace orvella::view::commands {

namespace {

using documents::people::contact::Contacts;
using workspace_activity::screens::IndividualScreenSelection;
using workspace_activity::screens::WorkspaceDestination;

// Choosing the item selects the contact's own screen as the destination; the identifier, not the
// name, decides which.
Command item(const documents::id::ContactId& id, const std::string& first_name,
             const std::string& last_name, bool enabled) {
    return authenticated::active::ready::workspace_activity::active::select_root_command(
        domain::profile::individual_display_name(first_name, last_name), icon::AppIcon::Account,
        components::command::CommandAction::NavigateContact,
        WorkspaceDestination{WorkspaceDestination::Individual{IndividualScreenSelection{
            IndividualScreenSelection::Contact{domain_identifiers::ContactIdValue::from(id)}}}},
        enabled);
}

}  // namespace

std::shared_ptr<ContactNavigationMemo> ContactNavigationMemo::of(
    const domain::cache::CachedWorkspaceDocument& document) {
    auto kept = document.view_cache([]() -> std::shared_ptr<domain::cache::ProjectionViewCache> {
        return std::make_shared<ContactNavigationMemo>();
    });
    // The document keeps the memo under its base type; the cast gives null if the object kept
    // there is of another type.
    return std::dynamic_pointer_cast<ContactNavigationMemo>(std::move(kept));
}

SharedCommands ContactNavigationMemo::commands(const Contacts& contacts,
                                               const domain::cache::ContactRevisions* revisions,
                                               bool enabled) {
    // Held until the returned list has been copied, so a render running alongside with another
    // enabled value cannot change the items midway.
    const std::lock_guard lock(mutex_);
    const auto build = [enabled](const documents::id::ContactId& id, const std::string& first_name,
                                 const std::string& last_name) {
        return wire::Shared<Command>(item(id, first_name, last_name, enabled));
    };
    // The identifier breaks ties, so two contacts of the same name keep a fixed order.
    items_.follow(contacts, revisions, build, [](const auto& left, const auto& right) {
        return domain::workspace::compare_contact_names(left.last_name, left.first_name, left.id,
                                                        right.last_name, right.first_name,
                                                        right.id) < 0;
    });
    // The enabled state is not part of a contact, so it is compared separately. If it turns from
    // true to false, every item kept from before is built again; a repeated call with false
    // rebuilds none.
    items_.refresh(
        [enabled](const auto& listed) { return std::as_const(listed.row)->enabled != enabled; },
        build);
    return items_.rows();
}

std::uint64_t ContactNavigationMemo::builds() const {
    const std::lock_guard lock(mutex_);
    return items_.builds();
}

}  // namespace orvella::view::commands
