#include "app/core/view/commands/contact_navigation_memo.hpp"

#include <algorithm>
#include <unordered_set>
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

using components::command::Command;
using documents::people::contact::ContactDocument;
using documents::people::contact::Contacts;
using workspace_activity::screens::IndividualScreenSelection;
using workspace_activity::screens::WorkspaceDestination;

bool names_match(const ContactDocument& contact, const std::string& first_name,
                 const std::string& last_name) {
    return contact.first_name == first_name && contact.last_name == last_name;
}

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
    return std::dynamic_pointer_cast<ContactNavigationMemo>(std::move(kept));
}

SharedCommands ContactNavigationMemo::commands(const Contacts& contacts, bool enabled) {
    const std::lock_guard lock(mutex_);
    const bool listed = lists(contacts);
    if (listed && commands_ && enabled_ == enabled) {
        return *commands_;
    }
    if (!listed) {
        follow(contacts);
    }
    std::vector<Command> items;
    items.reserve(listed_.size());
    for (const auto& contact : listed_) {
        items.push_back(item(contact.id, contact.first_name, contact.last_name, enabled));
    }
    commands_.emplace(std::move(items));
    enabled_ = enabled;
    ++builds_;
    return *commands_;
}

std::uint64_t ContactNavigationMemo::builds() const {
    const std::lock_guard lock(mutex_);
    return builds_;
}

bool ContactNavigationMemo::lists(const Contacts& contacts) const {
    if (contacts.size() != listed_.size()) {
        return false;
    }
    return std::ranges::all_of(listed_, [&](const Listed& contact) {
        const auto found = contacts.find(contact.id);
        return found != contacts.end() &&
               names_match(found->second, contact.first_name, contact.last_name);
    });
}

void ContactNavigationMemo::follow(const Contacts& contacts) {
    // What left or was renamed leaves its place; what came or was renamed is put in its own.
    std::erase_if(listed_, [&](const Listed& contact) {
        const auto found = contacts.find(contact.id);
        return found == contacts.end() ||
               !names_match(found->second, contact.first_name, contact.last_name);
    });
    std::unordered_set<documents::id::ContactId> kept;
    kept.reserve(listed_.size());
    for (const auto& contact : listed_) {
        kept.insert(contact.id);
    }
    std::vector<Listed> arrived;
    for (const auto& [id, contact] : contacts) {
        if (!kept.contains(id)) {
            arrived.push_back({id, contact.first_name, contact.last_name});
        }
    }
    const auto by_order = [](const Listed& left, const Listed& right) {
        return domain::workspace::compare_contact_names(left.last_name, left.first_name, left.id,
                                                        right.last_name, right.first_name,
                                                        right.id) < 0;
    };
    // Each arrival moves the entries after it; past a few of them one sort is cheaper.
    if (arrived.size() * 16 > listed_.size()) {
        listed_.insert(listed_.end(), std::make_move_iterator(arrived.begin()),
                       std::make_move_iterator(arrived.end()));
        std::ranges::sort(listed_, by_order);
        return;
    }
    for (auto& contact : arrived) {
        const auto place = std::ranges::upper_bound(listed_, contact, by_order);
        listed_.insert(place, std::move(contact));
    }
}

}  // namespace orvella::view::commands
