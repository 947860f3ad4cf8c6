// Whom an add-action workflow may address, decided by where it was opened: one fixed
// individual, the active members of one group, or everyone active with a preferred first choice.
// The workflow asks it for its first recipient, and the save and the commit ask it again because
// a contact may have left while the workflow was open.
#pragma once

#include <optional>
#include <vector>

#include "app/core/commands/individual.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_activity::workflows::recipients {

using orvella::commands::individual::IndividualTarget;

struct RecipientContext {
    struct Individual {
        IndividualTarget target;
        friend bool operator==(const Individual&, const Individual&) = default;
    };
    struct Group {
        documents::people::group::ContactGroup group;
        friend bool operator==(const Group&, const Group&) = default;
    };
    struct Everyone {
        IndividualTarget preferred;
        friend bool operator==(const Everyone&, const Everyone&) = default;
    };
    Variant<Individual, Group, Everyone> value;

    // What the workflow offers to choose from; nothing for a fixed individual.
    std::vector<IndividualTarget> choices(const domain::workspace::WorkspaceReader& reader) const;
    std::optional<IndividualTarget> initial(const domain::workspace::WorkspaceReader& reader) const;
    bool permits(const IndividualTarget& target,
                 const domain::workspace::WorkspaceReader& reader) const;

    friend bool operator==(const RecipientContext&, const RecipientContext&) = default;
};

// Whether work can be planned or recorded for `target`: the user always, a contact while the
// workspace holds it active.
bool is_available(const IndividualTarget& target, const domain::workspace::WorkspaceReader& reader);

// The user, then every active contact by display name (byte order), ties by identifier.
std::vector<IndividualTarget> all_recipients(const domain::workspace::WorkspaceReader& reader);

}  // namespace orvella::workspace_activity::workflows::recipients
