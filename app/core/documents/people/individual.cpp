/*
 * Gives an individual, either the user or a contact, its two text forms and its hash. Each
 * function tests for a contact and treats what is left as the user.
 */
#include "app/core/documents/people/individual.hpp"

namespace orvella::documents::people::individual {

std::string to_string(const IndividualId& individual) {
    if (const auto* contact = orvella::get_if<IndividualId::Contact>(&individual.value)) {
        return id::to_string(contact->id);
    }
    return "user";
}

std::string debug_string(const IndividualId& individual) {
    if (const auto* contact = orvella::get_if<IndividualId::Contact>(&individual.value)) {
        return "Contact(" + id::debug_string(contact->id) + ")";
    }
    return "User";
}

}  // namespace orvella::documents::people::individual

std::size_t std::hash<orvella::documents::people::individual::IndividualId>::operator()(
    const orvella::documents::people::individual::IndividualId& individual) const noexcept {
    using orvella::documents::people::individual::IndividualId;
    if (const auto* contact = orvella::get_if<IndividualId::Contact>(&individual.value)) {
        // Flipping the lowest bit moves a contact hash of 0 to 1, away from the user's 0. Other
        // collisions stay possible, and equality settles them.
        return std::hash<orvella::documents::id::ContactId>{}(contact->id) ^ 1U;
    }
    return 0;
}
