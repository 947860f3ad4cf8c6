// The destructive change a confirmation or decline answers: which contact is activated,
// deactivated or deleted, or which action is ended or deleted.
#pragma once

#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/domain_identifiers/id_value_wire.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::integration::snapshots::confirmation {

// Each case holds only the identifier of its item, so the case itself tells what is to happen to
// it. The same contact under ContactDeactivation and under ContactDeletion makes two different
// targets, and an answer meant for one does not equal the other.
struct ConfirmationTarget {
    struct ContactActivation {
        domain_identifiers::ContactIdValue contact;
        friend bool operator==(const ContactActivation&, const ContactActivation&) = default;
    };
    struct ContactDeactivation {
        domain_identifiers::ContactIdValue contact;
        friend bool operator==(const ContactDeactivation&, const ContactDeactivation&) = default;
    };
    struct ContactDeletion {
        domain_identifiers::ContactIdValue contact;
        friend bool operator==(const ContactDeletion&, const ContactDeletion&) = default;
    };
    struct ActionEnd {
        domain_identifiers::ActionIdValue action;
        friend bool operator==(const ActionEnd&, const ActionEnd&) = default;
    };
    struct ActionDeletion {
        domain_identifiers::ActionIdValue action;
        friend bool operator==(const ActionDeletion&, const ActionDeletion&) = default;
    };
    // One change at a time: a confirmation or a decline names a single item and a single fate for
    // it. Equality compares the case as well as the identifier.
    Variant<ContactActivation, ContactDeactivation, ContactDeletion, ActionEnd, ActionDeletion>
        value;
    friend bool operator==(const ConfirmationTarget&, const ConfirmationTarget&) = default;
};

}  // namespace orvella::integration::snapshots::confirmation

// The names stand in the order of the alternatives of value, and the count covers all five of
// them. A new case has to be added at the same place in both lists, and the count raised with it.
ORVELLA_WIRE_VARIANT(orvella::integration::snapshots::confirmation::ConfirmationTarget,
                     "ConfirmationTarget", 5, contactActivation, contactDeactivation,
                     contactDeletion, actionEnd, actionDeletion);
ORVELLA_WIRE_DEBUG_SAFE(orvella::integration::snapshots::confirmation::ConfirmationTarget);
ORVELLA_WIRE_DECLARE(orvella::integration::snapshots::confirmation::ConfirmationTarget);
