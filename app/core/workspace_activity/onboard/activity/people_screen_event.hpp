// The people step's events: a picture change, opening the contact form or the delete
// confirmation, their own events, and moving on or back.
#pragma once

#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/domain_identifiers/id_value_wire.hpp"
#include "app/core/workspace_activity/avatar.hpp"
#include "app/core/workspace_activity/workflows/contact/contact_workflow_event.hpp"
#include "app/core/workspace_activity/workflows/removal/removal_events.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::onboard::people {

// `Add`, `Edit` and `Delete` open a workflow, while `Contact` and `ContactDelete` carry events to
// one already open and are invalid without it.
struct PeopleScreenEvent {
    // Raised by the step itself when a saved contact brings a picture, and handled outside the
    // step's own `update`.
    struct Avatar {
        avatar::AvatarEvent event;
        friend bool operator==(const Avatar&, const Avatar&) = default;
    };
    struct Add {
        friend bool operator==(const Add&, const Add&) = default;
    };
    // The id is resolved against the workspace when the event is handled, so it may name a contact
    // that has since gone.
    struct Edit {
        domain_identifiers::ContactIdValue contact;
        friend bool operator==(const Edit&, const Edit&) = default;
    };
    // Deletes nothing yet: it opens the confirmation, or a notice when deletion is refused.
    struct Delete {
        domain_identifiers::ContactIdValue contact;
        friend bool operator==(const Delete&, const Delete&) = default;
    };
    struct ContactDelete {
        workflows::contact_delete::ContactDeleteWorkflowEvent event;
        friend bool operator==(const ContactDelete&, const ContactDelete&) = default;
    };
    struct Contact {
        workflows::contact::ContactWorkflowEvent event;
        friend bool operator==(const Contact&, const Contact&) = default;
    };
    struct Proceed {
        friend bool operator==(const Proceed&, const Proceed&) = default;
    };
    struct Back {
        friend bool operator==(const Back&, const Back&) = default;
    };
    Variant<Avatar, Add, Edit, Delete, ContactDelete, Contact, Proceed, Back> value;
    friend bool operator==(const PeopleScreenEvent&, const PeopleScreenEvent&) = default;
};

}  // namespace orvella::workspace_activity::onboard::people

// The eight names follow the order of the alternatives in `value`, from `Avatar` to `Back`, so a
// new event takes the same position in both lists and raises the count.
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::onboard::people::PeopleScreenEvent,
                     "PeopleScreenEvent", 8, avatar, add, edit, delete, contactDelete, contact,
                     proceed, back);
