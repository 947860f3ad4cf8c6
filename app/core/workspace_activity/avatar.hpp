// A change of the picture of the user or of a contact, made in the windows.
#pragma once

#include "app/core/commands/avatar.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/domain_identifiers/id_value_wire.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::workspace_activity::avatar {

// Says whose picture a change concerns; only a contact needs an id, the user case carries none.
struct AvatarTarget {
    struct User {
        friend bool operator==(const User&, const User&) = default;
    };
    struct Contact {
        domain_identifiers::ContactIdValue id;
        friend bool operator==(const Contact&, const Contact&) = default;
    };
    Variant<User, Contact> value;
    friend bool operator==(const AvatarTarget&, const AvatarTarget&) = default;
};

// Setting a picture carries its content along with the target, while removing one needs the target
// alone. Equality compares the chosen case and what it holds.
struct AvatarEvent {
    struct Set {
        AvatarTarget target;
        orvella::commands::avatar::AvatarContent content;
        friend bool operator==(const Set&, const Set&) = default;
    };
    struct Remove {
        AvatarTarget target;
        friend bool operator==(const Remove&, const Remove&) = default;
    };
    Variant<Set, Remove> value;
    friend bool operator==(const AvatarEvent&, const AvatarEvent&) = default;
};

}  // namespace orvella::workspace_activity::avatar

// The case names stand in the order of the variant's alternatives, User then Contact. A new
// alternative has to be added here too, with the count raised to match.
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::avatar::AvatarTarget, "AvatarTarget", 2, user,
                     contact);
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::avatar::AvatarEvent, "AvatarEvent", 2, set,
                     remove);
