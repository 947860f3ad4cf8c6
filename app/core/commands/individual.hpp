// Whom an action or an interaction is for, as a command names it: the user, or one contact.
#pragma once

#include <string>

#include "app/core/documents/id.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::commands::individual {

struct IndividualTarget {
    struct User {
        friend bool operator==(User, User) = default;
    };
    struct Contact {
        documents::id::ContactId id;
        friend bool operator==(const Contact&, const Contact&) = default;
    };

    Variant<User, Contact> value;

    friend bool operator==(const IndividualTarget&, const IndividualTarget&) = default;
};

// "user", or the contact id's text.
inline std::string to_string(const IndividualTarget& target) {
    if (const auto* contact = orvella::get_if<IndividualTarget::Contact>(&target.value)) {
        return documents::id::to_string(contact->id);
    }
    return "user";
}

}  // namespace orvella::commands::individual
