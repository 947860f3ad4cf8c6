// Whose items the tasks screen lists: everybody's, the user's own, one group's contacts' or one
// contact's.
#pragma once

#include "app/core/documents/people/group.hpp"
#include "app/core/documents/people/people_wire.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/domain_identifiers/id_value_wire.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::screens::tasks {

// Exactly one alternative is held at a time, so a scope cannot name a group and a contact
// together. Two scopes are equal only when they hold the same alternative with equal contents: two
// Group scopes with different groups differ, while two Everyone scopes are equal because they
// carry no data.
struct PeopleScope {
    struct Everyone {
        friend bool operator==(const Everyone&, const Everyone&) = default;
    };
    struct Me {
        friend bool operator==(const Me&, const Me&) = default;
    };
    struct Group {
        documents::people::group::ContactGroup group;
        friend bool operator==(const Group&, const Group&) = default;
    };
    struct Contact {
        domain_identifiers::ContactIdValue contact_id;
        friend bool operator==(const Contact&, const Contact&) = default;
    };
    Variant<Everyone, Me, Group, Contact> value;
    friend bool operator==(const PeopleScope&, const PeopleScope&) = default;
};

}  // namespace orvella::workspace_activity::screens::tasks

// The names pair with the alternatives of value in declaration order, so adding, removing or
// moving an alternative means changing this list and its count too.
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::screens::tasks::PeopleScope, "PeopleScope", 4,
                     everyone, me, group, contact);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::screens::tasks::PeopleScope);
