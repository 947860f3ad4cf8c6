/*
 * Builds, merges, hashes and prints the record of what a change made stale. An impact is either
 * Everything or a set of scopes, and the set relies on the hash here together with the scopes' own
 * equality. The `for_…` builders each give a set of one scope, and operations join several of them
 * with `merged`. Code that reads an impact goes through `scopes`, where null stands for Everything
 * and an empty set for nothing stale.
 */
#include "app/core/domain/operations/impact.hpp"

#include <algorithm>
#include <vector>

#include "lib/variant/overloaded.hpp"

namespace orvella::domain::operations {

// Hashes the identifier or group held by the scope, then mixes in which case it is. Equal scopes
// hash alike, as the set requires; a new case needs a branch here and in `debug_string`.
std::size_t TransactionScopeHash::operator()(const TransactionScope& scope) const noexcept {
    const std::size_t payload =
        orvella::visit(orvella::Overloaded{
                           [](const TransactionScope::EntryDetails& entry) {
                               return std::hash<documents::id::EntryId>{}(entry.entry_id);
                           },
                           [](const TransactionScope::Individual& individual) {
                               return std::hash<IndividualId>{}(individual.individual);
                           },
                           [](const TransactionScope::Group& group) {
                               return static_cast<std::size_t>(group.group);
                           },
                           [](const TransactionScope::WorkspaceDetails&) { return std::size_t{0}; },
                           [](const TransactionScope::ContactDetails& contact) {
                               return std::hash<documents::id::ContactId>{}(contact.contact_id);
                           },
                           [](const TransactionScope::Work& work) {
                               return std::hash<IndividualId>{}(work.individual);
                           },
                       },
                       scope.value);
    // The case index keeps scopes with the same payload apart. Individual is case 1 and Work is
    // case 5, so for one person whose identifier hashes to 10 they give 311 and 315. Overflow
    // wraps harmlessly in an unsigned type, and a collision only costs an extra comparison.
    return payload * 31 + scope.value.index();
}

TransactionImpact TransactionImpact::for_individual(const IndividualId& individual) {
    return scoped({TransactionScope{TransactionScope::Individual{individual}}});
}

TransactionImpact TransactionImpact::for_group(ContactGroup group) {
    return scoped({TransactionScope{TransactionScope::Group{group}}});
}

TransactionImpact TransactionImpact::for_workspace_details() {
    return scoped({TransactionScope{TransactionScope::WorkspaceDetails{}}});
}

TransactionImpact TransactionImpact::for_contact_details(
    const documents::id::ContactId& contact_id) {
    return scoped({TransactionScope{TransactionScope::ContactDetails{contact_id}}});
}

TransactionImpact TransactionImpact::for_work(const IndividualId& individual) {
    return scoped({TransactionScope{TransactionScope::Work{individual}}});
}

// Consumes both impacts, so a chain has to start from a temporary or a moved value. Merging
// {Group, Work} with {Work, ContactDetails} for the same contact gives three scopes, as the set
// keeps the shared one once.
TransactionImpact TransactionImpact::merged(TransactionImpact other) && {
    auto* mine = orvella::get_if<Scoped>(&value_);
    auto* theirs = orvella::get_if<Scoped>(&other.value_);
    // A null pointer means that side is Everything, which no set of scopes can widen.
    if (mine == nullptr || theirs == nullptr) {
        return everything();
    }
    mine->scopes.insert(theirs->scopes.begin(), theirs->scopes.end());
    return std::move(*this);
}

// The pointer leads into this impact, so it must not be used after the impact is gone, moved from
// or assigned to.
const TransactionScopes* TransactionImpact::scopes() const {
    const auto* scoped_value = orvella::get_if<Scoped>(&value_);
    return scoped_value == nullptr ? nullptr : &scoped_value->scopes;
}

bool TransactionImpact::is_empty() const {
    const auto* held = scopes();
    // The null check comes first because Everything has no set, and it must count as the opposite
    // of empty.
    return held != nullptr && held->empty();
}

TransactionImpact entry_details_impact(const documents::id::EntryId& entry_id) {
    return TransactionImpact::scoped({TransactionScope{TransactionScope::EntryDetails{entry_id}}});
}

std::string debug_string(const TransactionScope& scope) {
    return orvella::visit(
        orvella::Overloaded{
            [](const TransactionScope::EntryDetails& entry) {
                return "EntryDetails(" + documents::id::debug_string(entry.entry_id) + ")";
            },
            [](const TransactionScope::Individual& individual) {
                return "Individual(" +
                       documents::people::individual::debug_string(individual.individual) + ")";
            },
            [](const TransactionScope::Group& group) {
                return "Group(" + std::string(documents::people::group::to_string(group.group)) +
                       ")";
            },
            [](const TransactionScope::WorkspaceDetails&) {
                return std::string("WorkspaceDetails");
            },
            [](const TransactionScope::ContactDetails& contact) {
                return "ContactDetails(" + documents::id::debug_string(contact.contact_id) + ")";
            },
            [](const TransactionScope::Work& work) {
                return "Work(" + documents::people::individual::debug_string(work.individual) + ")";
            },
        },
        scope.value);
}

std::string debug_string(const TransactionImpact& impact) {
    const auto* held = impact.scopes();
    if (held == nullptr) {
        return "Everything";
    }
    std::vector<std::string> texts;
    texts.reserve(held->size());
    for (const TransactionScope& scope : *held) {
        texts.push_back(debug_string(scope));
    }
    // An unordered set has no fixed order of iteration, so the texts are sorted rather than the
    // scopes.
    std::sort(texts.begin(), texts.end());
    std::string joined;
    for (const std::string& text : texts) {
        // No scope has an empty text, so `joined` is empty only before the first one and the
        // separator falls only between scopes: "Scoped({Group(align), WorkspaceDetails})". An
        // empty set gives "Scoped({})".
        joined += joined.empty() ? text : ", " + text;
    }
    return "Scoped({" + joined + "})";
}

}  // namespace orvella::domain::operations
