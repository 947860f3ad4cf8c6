// The short description of the user or of one contact that every other projection embeds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/core/documents/assets/asset_reference.hpp"
#include "app/core/documents/people/contact_lifecycle.hpp"
#include "app/core/documents/people/group.hpp"
#include "app/core/documents/people/individual.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"

namespace orvella::domain::profile {

using documents::people::individual::IndividualId;
using documents::workspace::WorkspaceDocument;

// Both parts trimmed, joined by one space, the result trimmed.
std::string individual_display_name(std::string_view first_name, std::string_view last_name);

struct IndividualSummary {
    std::string first_name;
    std::string last_name;
    std::string display_name;
    std::string context;
    std::optional<documents::assets::WorkspaceAssetReference> avatar;
    IndividualId individual_id;
    // Absent for the user.
    std::optional<documents::people::contact::ContactLifecycle> lifecycle;
    std::optional<documents::people::group::ContactGroup> group;

    static IndividualSummary user(const WorkspaceDocument& document);
    static std::optional<IndividualSummary> contact(const WorkspaceDocument& document,
                                                    const documents::id::ContactId& contact_id);
    // The user's, or the contact's when the document holds it.
    static std::optional<IndividualSummary> of(const WorkspaceDocument& document,
                                               const IndividualId& individual);

    friend bool operator==(const IndividualSummary&, const IndividualSummary&) = default;
};

}  // namespace orvella::domain::profile
