// Whom planned work is about: the user, or one contact.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "app/core/documents/id.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::documents::people::individual {

struct IndividualId {
    struct User {
        friend bool operator==(User, User) = default;
    };
    struct Contact {
        id::ContactId id;
        friend bool operator==(const Contact&, const Contact&) = default;
    };

    Variant<User, Contact> value;

    static IndividualId user() { return IndividualId{User{}}; }
    static IndividualId contact(const id::ContactId& contact_id) {
        return IndividualId{Contact{contact_id}};
    }

    friend bool operator==(const IndividualId&, const IndividualId&) = default;
};

// Display: "user", or the contact id text.
std::string to_string(const IndividualId& individual);
// Debug: "User", or "Contact(ContactId(…))".
std::string debug_string(const IndividualId& individual);

}  // namespace orvella::documents::people::individual

template <>
struct std::hash<orvella::documents::people::individual::IndividualId> {
    std::size_t operator()(
        const orvella::documents::people::individual::IndividualId& individual) const noexcept;
};
