// What an applied change made stale, as the projection cache sees it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_set>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/group.hpp"
#include "app/core/documents/people/individual.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::domain::operations {

using documents::people::group::ContactGroup;
using documents::people::individual::IndividualId;

struct TransactionScope {
    struct EntryDetails {
        documents::id::EntryId entry_id;
        friend bool operator==(const EntryDetails&, const EntryDetails&) = default;
    };
    struct Individual {
        IndividualId individual;
        friend bool operator==(const Individual&, const Individual&) = default;
    };
    struct Group {
        ContactGroup group;
        friend bool operator==(const Group&, const Group&) = default;
    };
    // The stage: of the projections only the workspace profile shows it.
    struct WorkspaceDetails {
        friend bool operator==(const WorkspaceDetails&, const WorkspaceDetails&) = default;
    };
    // What a contact's summary shows (names, context, group, lifecycle): every task showing it
    // keeps its place and takes the new summary. A changed group is named besides, old and new;
    // a changed lifecycle names the contact's work besides.
    struct ContactDetails {
        documents::id::ContactId contact_id;
        friend bool operator==(const ContactDetails&, const ContactDetails&) = default;
    };
    // The individual's work (its actions, their occurrences, tasks and entries, and its schedule
    // tasks) and nothing else of it: its summary and group are as they were. Entries of others
    // naming that work may have changed what they name.
    struct Work {
        IndividualId individual;
        friend bool operator==(const Work&, const Work&) = default;
    };

    Variant<EntryDetails, Individual, Group, WorkspaceDetails, ContactDetails, Work> value;

    friend bool operator==(const TransactionScope&, const TransactionScope&) = default;
};

struct TransactionScopeHash {
    std::size_t operator()(const TransactionScope& scope) const noexcept;
};

using TransactionScopes = std::unordered_set<TransactionScope, TransactionScopeHash>;

class TransactionImpact {
  public:
    struct Everything {
        friend bool operator==(const Everything&, const Everything&) = default;
    };
    struct Scoped {
        TransactionScopes scopes;
        friend bool operator==(const Scoped&, const Scoped&) = default;
    };

    // Scoped with nothing in it: nothing is stale.
    TransactionImpact() : value_(Scoped{}) {}

    static TransactionImpact everything() { return TransactionImpact(Everything{}); }
    static TransactionImpact scoped(TransactionScopes scopes) {
        return TransactionImpact(Scoped{std::move(scopes)});
    }
    static TransactionImpact for_individual(const IndividualId& individual);
    static TransactionImpact for_group(ContactGroup group);
    static TransactionImpact for_workspace_details();
    static TransactionImpact for_contact_details(const documents::id::ContactId& contact_id);
    static TransactionImpact for_work(const IndividualId& individual);

    // Everything absorbs; otherwise the union of both scope sets.
    TransactionImpact merged(TransactionImpact other) &&;

    bool is_everything() const { return orvella::holds_alternative<Everything>(value_); }
    // The scopes of a scoped impact; none for Everything.
    const TransactionScopes* scopes() const;
    // True for a scoped impact without scopes.
    bool is_empty() const;

    friend bool operator==(const TransactionImpact&, const TransactionImpact&) = default;

  private:
    template <class Case>
    explicit TransactionImpact(Case value) : value_(std::move(value)) {}

    Variant<Everything, Scoped> value_;
};

TransactionImpact entry_details_impact(const documents::id::EntryId& entry_id);

// "EntryDetails(…)", "Individual(…)", "Group(align)", "WorkspaceDetails", "ContactDetails(…)",
// "Work(…)".
std::string debug_string(const TransactionScope& scope);
// "Everything", or "Scoped" with the scopes in parentheses, sorted so the text is stable.
std::string debug_string(const TransactionImpact& impact);

}  // namespace orvella::domain::operations
