/*
 * Lists, picks and checks the individuals a workflow may address. Lists and checks accept a
 * contact only while its lifecycle is Active, and they read the workspace on each call because
 * nothing is cached between them. The user is not a contact, so it passes the availability test
 * without a lookup. The three kinds of context differ in what they offer and permit, and choices,
 * initial and permits each branch on the variant to tell them apart.
 */
#include "app/core/workspace_activity/workflows/recipients.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/workspace_activity/trimmed_text.hpp"

namespace orvella::workspace_activity::workflows::recipients {

namespace {

using documents::id::ContactId;

// The parts are trimmed before joining and the result again after it: an empty first name with
// "Reed" joins to " Reed" and ends as "Reed", and two empty parts give an empty name.
std::string display_name(const documents::people::contact::ContactDocument& contact) {
    std::string name(trimmed_text(contact.first_name));
    name += ' ';
    name += trimmed_text(contact.last_name);
    return std::string(trimmed_text(name));
}

// Null stands for both an unknown id and a contact that is not Active, so callers cannot tell the
// two apart.
const documents::people::contact::ContactDocument* available(
    const domain::workspace::WorkspaceReader& reader, const ContactId& id) {
    const auto* contact = reader.contact(id);
    if (contact == nullptr ||
        contact->lifecycle != documents::people::contact::ContactLifecycle::Active) {
        return nullptr;
    }
    return contact;
}

IndividualTarget contact_target(const ContactId& id) {
    return IndividualTarget{IndividualTarget::Contact{id}};
}

}  // namespace

std::vector<IndividualTarget> RecipientContext::choices(
    const domain::workspace::WorkspaceReader& reader) const {
    if (const auto* group = orvella::get_if<Group>(&value)) {
        std::vector<IndividualTarget> members;
        for (const auto& [listed, ids] : reader.grouped_contacts()) {
            if (listed != group->group) {
                continue;
            }
            // Listed ids still go through the lifecycle test; those that pass keep the reader's
            // order, which decides what initial picks for a group.
            for (const auto& id : ids) {
                if (available(reader, id) != nullptr) {
                    members.push_back(contact_target(id));
                }
            }
        }
        return members;
    }
    if (orvella::holds_alternative<Everyone>(value)) {
        return all_recipients(reader);
    }
    return {};
}

std::optional<IndividualTarget> RecipientContext::initial(
    const domain::workspace::WorkspaceReader& reader) const {
    // A fixed or preferred target is returned without an availability test; permits is where a
    // contact that has since left is refused.
    if (const auto* fixed = orvella::get_if<Individual>(&value)) {
        return fixed->target;
    }
    if (const auto* everyone = orvella::get_if<Everyone>(&value)) {
        return everyone->preferred;
    }
    auto members = choices(reader);
    if (members.empty()) {
        return std::nullopt;
    }
    return std::move(members.front());
}

bool is_available(const IndividualTarget& target,
                  const domain::workspace::WorkspaceReader& reader) {
    const auto* contact = orvella::get_if<IndividualTarget::Contact>(&target.value);
    return contact == nullptr || available(reader, contact->id) != nullptr;
}

bool RecipientContext::permits(const IndividualTarget& target,
                               const domain::workspace::WorkspaceReader& reader) const {
    const auto* contact = orvella::get_if<IndividualTarget::Contact>(&target.value);
    if (const auto* fixed = orvella::get_if<Individual>(&value)) {
        // Equality alone is not enough: the fixed contact may have become inactive since the
        // workflow opened.
        return fixed->target == target && is_available(target, reader);
    }
    // A target that is not a contact belongs to no group, so among the remaining contexts only
    // Everyone accepts it.
    if (contact == nullptr) {
        return orvella::holds_alternative<Everyone>(value);
    }
    const auto* stored = available(reader, contact->id);
    if (stored == nullptr) {
        return false;
    }
    if (const auto* group = orvella::get_if<Group>(&value)) {
        // Compares the group stored on the contact now, so one moved to another group is refused
        // even if it was offered earlier.
        return stored->group == group->group;
    }
    return true;
}

std::vector<IndividualTarget> all_recipients(const domain::workspace::WorkspaceReader& reader) {
    std::vector<std::pair<std::string, ContactId>> named;
    for (const auto& [id, contact] : reader.document().contacts) {
        if (contact.lifecycle == documents::people::contact::ContactLifecycle::Active) {
            named.emplace_back(display_name(contact), id);
        }
    }
    // Names compare byte by byte, so "Zoe" sorts before "adam" because 'Z' is 90 and 'a' is 97.
    std::stable_sort(named.begin(), named.end(), [](const auto& left, const auto& right) {
        if (left.first != right.first) {
            return left.first < right.first;
        }
        return left.second < right.second;
    });
    // Starting with the user keeps the list non-empty even when no contact is active.
    std::vector<IndividualTarget> targets{IndividualTarget{IndividualTarget::User{}}};
    for (const auto& entry : named) {
        targets.push_back(contact_target(entry.second));
    }
    return targets;
}

}  // namespace orvella::workspace_activity::workflows::recipients
