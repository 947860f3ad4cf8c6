/*
 * Turns the user's or a contact's stored fields into the summary the other projections carry,
 * working out the display name from the two name parts. Each summary is a copy, so it does not
 * follow later changes to the document.
 */
#include "app/core/domain/profile/summary.hpp"

#include "app/core/primitives/white_space.hpp"

namespace orvella::domain::profile {

std::string individual_display_name(std::string_view first_name, std::string_view last_name) {
    // The last trim matters when a part is blank: " Ann " and "" join to "Ann " and end as "Ann",
    // and two blank parts give an empty name.
    const std::string joined = std::string(primitives::text::trim_white_space(first_name)) + " " +
                               std::string(primitives::text::trim_white_space(last_name));
    return std::string(primitives::text::trim_white_space(joined));
}

IndividualSummary IndividualSummary::user(const WorkspaceDocument& document) {
    // The two absent values are the lifecycle and the group, which are filled in only for
    // contacts.
    return {document.user_first_name,
            document.user_last_name,
            individual_display_name(document.user_first_name, document.user_last_name),
            document.user_context,
            document.user_avatar,
            IndividualId::user(),
            std::nullopt,
            std::nullopt};
}

std::optional<IndividualSummary> IndividualSummary::contact(
    const WorkspaceDocument& document, const documents::id::ContactId& contact_id) {
    const auto found = document.contacts.find(contact_id);
    if (found == document.contacts.end()) {
        return std::nullopt;
    }
    const auto& person = found->second;
    return IndividualSummary{person.first_name,
                             person.last_name,
                             individual_display_name(person.first_name, person.last_name),
                             std::string(person.context),
                             person.avatar,
                             IndividualId::contact(contact_id),
                             person.lifecycle,
                             person.group};
}

std::optional<IndividualSummary> IndividualSummary::of(const WorkspaceDocument& document,
                                                       const IndividualId& individual) {
    // Only a contact can be missing; for the user the result always holds a summary.
    if (const auto* contact_id = orvella::get_if<IndividualId::Contact>(&individual.value)) {
        return contact(document, contact_id->id);
    }
    return user(document);
}

}  // namespace orvella::domain::profile
